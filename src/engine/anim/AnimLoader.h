#pragma once
// Reads clips, controllers and humanoid avatars from JSON (formats in README.md next to this file).
//
// Loading is strict: an unknown field, a value of the wrong type, an unknown state, parameter, clip or
// bone, or an inconsistent value refuses the whole file with one error naming the file and the JSON path
// (as a JSON pointer, e.g. "/layers/0/states/2/clip"). Nothing is thrown to the caller.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidAvatar.h"

namespace engine {

struct AnimLoadError {
    std::string File;
    std::string JsonPath;  // "" for the whole document
    std::string Message;
    std::string ToString() const;  // "file: /json/path: message"
};

template <class T>
struct AnimLoadResult {
    std::shared_ptr<const T> Value;  // null on error
    std::optional<AnimLoadError> Error;
    bool Ok() const { return Value != nullptr; }
};

class AnimLoader {
public:
    static constexpr std::string_view CLIP_SUFFIX = ".clip.json";
    static constexpr std::string_view CONTROLLER_SUFFIX = ".controller.json";
    static constexpr std::string_view AVATAR_SUFFIX = ".avatar.json";

    static AnimLoadResult<AnimationClip> LoadClipFile(const std::filesystem::path& file);
    // `sourceName` names the text in errors; `defaultName` is the clip's name when the JSON has none.
    static AnimLoadResult<AnimationClip> ParseClip(std::string_view text, const std::string& sourceName,
                                                   const std::string& defaultName = "");

    // Clips named by a controller are looked up among its inline "clips" first, then loaded from
    // <clipDir>/<name>.clip.json (clipDir: the controller file's folder when loading a file).
    static AnimLoadResult<AnimatorController> LoadControllerFile(const std::filesystem::path& file);
    static AnimLoadResult<AnimatorController> ParseController(std::string_view text, const std::string& sourceName,
                                                              const std::filesystem::path& clipDir);

    static AnimLoadResult<HumanoidAvatar> LoadAvatarFile(const std::filesystem::path& file);
    static AnimLoadResult<HumanoidAvatar> ParseAvatar(std::string_view text, const std::string& sourceName);
};

}  // namespace engine
