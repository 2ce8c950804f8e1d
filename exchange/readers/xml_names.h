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

// Whether a NUL-terminated name is exactly `name`: compared here, inline, since a track
// has thousands of points whose every child and attribute is matched by its name.
inline bool SameName(const char* nodeName, std::string_view name) {
    for (const char c : name)
        if (*nodeName++ != c) return false;
    return *nodeName == 0;
}

// Whether a node's name is `name`, with or without a prefix. The plain name is tried
// first, without measuring the node's name.
inline bool NameIs(const char* nodeName, std::string_view name) {
    if (SameName(nodeName, name)) return true;
    const char* colon = std::strrchr(nodeName, ':');
    return colon && std::string_view(colon + 1) == name;
}

// The first child element of the plain name; only when there is none, the first of the
// same local name.
inline pugi::xml_node FirstChild(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && SameName(child.name(), name)) return child;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && NameIs(child.name(), name)) return child;
    return {};
}

// The next sibling of the same name: of the very same name when the node has the plain
// one (a file names its points alike), else of the same local name.
inline pugi::xml_node NextSibling(const pugi::xml_node& node, const char* name) {
    const bool plain = SameName(node.name(), name);
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element && (plain ? SameName(next.name(), name) : NameIs(next.name(), name)))
            return next;
    return {};
}

// The text of a child element ("" when there is none).
inline const char* ChildText(const pugi::xml_node& parent, const char* name) {
    return FirstChild(parent, name).child_value();
}

// An attribute of the plain name; only when there is none, the first of the same local name.
inline pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (SameName(a.name(), name)) return a;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (NameIs(a.name(), name)) return a;
    return {};
}
