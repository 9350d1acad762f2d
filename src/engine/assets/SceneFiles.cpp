/*
 * Supplies the two steps of a scene load. The prepare step checks the name, loads the template
 * from the scenes folder and applies the extra rules for a scene's root; the build step creates
 * the objects from what prepare returned. The prepared template travels between them as an untyped
 * pointer, so both must agree on the type behind it.
 */
#include "engine/assets/SceneFiles.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateLoader.h"

namespace engine {

std::string SceneRootError(const Template& tpl) {
    if (!tpl.Root().components.empty())
        return tpl.File() + ": /components: a scene's root is no object; put its components on a child";
    if (tpl.Root().nested) return tpl.File() + ": /template: a scene's root cannot be a template instance";
    return "";
}

SceneSource MakeSceneSource() {
    SceneSource source;
    source.prepare = [](const std::string& name, std::string* error) -> std::shared_ptr<void> {
        std::string err;
        // Checked before the folder is added, so the error quotes the name the caller gave.
        if (!TemplateLoader::CheckPath(name, &err)) {
            if (error) *error = "scene '" + name + "': " + err;
            return nullptr;
        }
        std::vector<std::string> errors;
        TemplateRef tpl = Resources::Load("scenes/" + name, &errors);
        if (tpl) {
            std::string rootError = SceneRootError(*tpl);
            // The file may be a valid template and still no scene, so the reference is dropped
            // here and the failure is reported with the others below.
            if (!rootError.empty()) errors.push_back(rootError), tpl = nullptr;
        }
        if (!tpl) {
            std::string message = "scene '" + name + "' could not be loaded";
            for (const auto& e : errors) message += "\n  " + e;
            if (error) *error = message;
            return nullptr;
        }
        return std::make_shared<TemplateRef>(std::move(tpl));
    };
    source.build = [](Scene& scene, const std::shared_ptr<void>& prepared, std::string* error) {
        // The pointer holds a TemplateRef, not a Template; the cast must match the make_shared in
        // prepare.
        auto tpl = std::static_pointer_cast<TemplateRef>(prepared);
        if (!tpl || !*tpl) {
            if (error) *error = "scene build without a prepared scene";
            return false;
        }
        InstantiateChildrenInto(**tpl, scene);
        return true;
    };
    return source;
}

}  // namespace engine
