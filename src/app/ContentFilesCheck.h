#pragma once
// The file-by-file half of --check-content: every file under the content root is read as the kind its
// folder and name give it, whether or not anything references it yet, so a broken file is found before the
// game first reaches for it.
//   anim/*.clip.json, *.controller.json, *.avatar.json   animation files
//   any folder named materials/ or meshes/                  materials and meshes
//   skins/skins_catalogue.json                               the skin catalogue
//   scenes/                                                  scenes: templates whose root has objects
//   settings/, presets/, localization/                       left to CheckConfiguration
//   any other .json                                          templates (levels, environments, prefabs)
//   .png                                                     images (signature and size)
// Any other file is reported, since nothing would ever read it.
#include <string>
#include <vector>

namespace Quorlin::AppSDK {

// Appends every problem found, each naming its file (and JSON pointer); true when there were none.
bool CheckContentFiles(std::vector<std::string>& errors);

}  // namespace Quorlin::AppSDK
