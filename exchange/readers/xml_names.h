// Small helpers for walking GPX and TCX documents with pugixml. Elements are matched by
// their local name, so a file that writes its elements with a namespace prefix
// ("gpx:trkpt") reads like one that uses a default namespace.
#pragma once

#include <cstring>
#include <pugixml.hpp>
#include <string_view>

inline std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Whether a node's name is `name`, with or without a prefix. The plain name is tried
// first, without measuring the node's name: a track has thousands of points to match.
inline bool NameIs(const char* nodeName, std::string_view name) {
    std::size_t i = 0;
    while (i < name.size() && nodeName[i] == name[i]) ++i;
    if (i == name.size() && nodeName[i] == 0) return true;
    const char* colon = std::strrchr(nodeName, ':');
    return colon && std::string_view(colon + 1) == name;
}

// pugixml finds a child or an attribute of the plain name itself, in one call; only when
// it finds none are the names compared without their prefixes.
inline pugi::xml_node FirstChild(const pugi::xml_node& parent, const char* name) {
    if (const pugi::xml_node child = parent.child(name)) return child;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && NameIs(child.name(), name)) return child;
    return {};
}

// The next sibling of the same name: of the very same name when the node has the plain
// one (a file names its points alike), else of the same local name.
inline pugi::xml_node NextSibling(const pugi::xml_node& node, const char* name) {
    if (std::strcmp(node.name(), name) == 0) return node.next_sibling(name);
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element && NameIs(next.name(), name)) return next;
    return {};
}

// The text of a child element ("" when there is none).
inline const char* ChildText(const pugi::xml_node& parent, const char* name) {
    return FirstChild(parent, name).child_value();
}

// An attribute by its local name.
inline pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* name) {
    if (const pugi::xml_attribute attribute = node.attribute(name)) return attribute;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (NameIs(a.name(), name)) return a;
    return {};
}
