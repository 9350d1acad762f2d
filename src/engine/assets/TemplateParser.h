#pragma once
// Turns a template document (a Value tree) into a validated Template: structure first (keys, types,
// components, fields, nested templates, repeat blocks), then every field value is checked against the
// whole tree (references, bound calls). Every error of the file is collected, each as
// "file: /json/path: message"; any error refuses the template.
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace engine {

class TemplateLoader;

class TemplateParser {
public:
    static TemplateRef Build(const Value& doc, const std::string& file, const std::string& resourcePath,
                             TemplateLoader& loader, std::vector<std::string>& errors);

    // Tree queries shared with the check pass: a node's children and component types as an instance
    // has them (a nested template's own first, then the node's additions).
    static void EffectiveChildren(const TemplateNode& node, std::vector<const TemplateNode*>& out);
    static void EffectiveComponents(const TemplateNode& node, std::vector<const TypeInfo*>& out);
    // The node a path names ("." or "" is the root), or nullptr with an error naming the missing part.
    static const TemplateNode* FindPath(const TemplateNode& root, const std::string& path, std::string* error);
};

}  // namespace engine
