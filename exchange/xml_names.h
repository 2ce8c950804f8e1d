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

inline pugi::xml_node FirstChild(const pugi::xml_node& parent, std::string_view name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalName(child) == name) return child;
    return {};
}

inline pugi::xml_node NextSibling(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element && LocalName(next) == name) return next;
    return {};
}

// The text of a child element ("" when there is none).
inline const char* ChildText(const pugi::xml_node& parent, std::string_view name) {
    return FirstChild(parent, name).child_value();
}

// An attribute by its local name.
inline pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view attributeName = a.name();
        const std::size_t colon = attributeName.rfind(':');
        if (colon != std::string_view::npos) attributeName.remove_prefix(colon + 1);
        if (attributeName == name) return a;
    }
    return {};
}
