// Template documents: the JSON reader, the template parser and the field checks of every registered
// component type, exactly as a level or prefab file is loaded.
#include "FuzzSupport.h"
#include "engine/assets/TemplateLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Root();
    fuzz::Put("levels/fuzz", data, size);
    std::vector<std::string> errors;
    engine::Resources::Loader().Load("levels/fuzz", &errors);
    return 0;
}
