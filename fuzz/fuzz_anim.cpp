// Animation files: clips, controllers and avatars. The first byte picks the kind.
#include "FuzzSupport.h"
#include "engine/anim/AnimLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Root();
    if (size == 0) return 0;
    const std::string text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: engine::AnimLoader::ParseClip(text, "fuzz.clip.json"); break;
        case 1: engine::AnimLoader::ParseController(text, "fuzz.controller.json", fuzz::Root()); break;
        default: engine::AnimLoader::ParseAvatar(text, "fuzz.avatar.json"); break;
    }
    return 0;
}
