// Bitmap resources read piecewise: find, load, lock, unlock, free, size. The bytes come
// from the program's tables in res/, or from a test's override; a test can make any of the
// first three steps fail for a name.
#include <unordered_map>

#include "platform/gdi/gdi_state.h"
#include "platform/kernel/resource.h"

namespace layer {

std::optional<std::vector<BYTE>> BitmapResourceBytes(const std::string& upperName) {
    const auto& overrides = Script().bitmapOverrides;
    if (auto it = overrides.find(upperName); it != overrides.end()) return it->second;
    for (const BitmapResource& r : ProgramBitmaps())
        if (Upper(r.name) == upperName) return std::vector<BYTE>(r.bytes.begin(), r.bytes.end());
    return std::nullopt;
}

int ResourceFailureStage(const std::string& upperName) {
    const auto& failures = Script().resourceFailures;
    auto it = failures.find(upperName);
    return it == failures.end() || it->second < 1 || it->second > 3 ? 0 : it->second;
}

}  // namespace layer

namespace {

// A found resource is its name: the handle numbers the names asked for so far, so finding
// the same name again gives the same handle, as a resource directory entry would.
std::vector<std::string>& FoundNames() {
    static std::vector<std::string> names;
    return names;
}
constexpr std::uintptr_t kFoundBase = 0x52530000;

const std::string* NameOf(HRSRC resource) {
    auto n = reinterpret_cast<std::uintptr_t>(resource);
    if (n <= kFoundBase || n - kFoundBase > FoundNames().size()) return nullptr;
    return &FoundNames()[n - kFoundBase - 1];
}

// A loaded resource holds its own copy of the bytes, so a test that replaces the resource
// meanwhile cannot pull them from under a pointer the program holds.
struct Loaded {
    std::string name;
    std::vector<BYTE> bytes;
    int locks = 0;
};
std::unordered_map<std::uintptr_t, Loaded>& LoadedTable() {
    static std::unordered_map<std::uintptr_t, Loaded> table;
    return table;
}
std::uintptr_t nextLoaded = 0x5253000000;

Loaded* FindLoaded(HGLOBAL loaded) {
    auto it = LoadedTable().find(static_cast<std::uintptr_t>(loaded));
    return it == LoadedTable().end() ? nullptr : &it->second;
}

bool IsBitmapType(LPCSTR type) {
    return type && IS_INTRESOURCE(type) && reinterpret_cast<std::uintptr_t>(type) == 2;
}

}  // namespace

HRSRC FindResource(HINSTANCE /*instance*/, LPCSTR name, LPCSTR type) {
    // Only named bitmaps are read piecewise; dialogs and menus have their own calls.
    if (!name || IS_INTRESOURCE(name) || !IsBitmapType(type)) return nullptr;
    std::string upper = layer::Upper(name);
    if (layer::ResourceFailureStage(upper) == 1 || !layer::BitmapResourceBytes(upper)) return nullptr;
    auto& names = FoundNames();
    std::size_t i = 0;
    while (i < names.size() && names[i] != upper) ++i;
    if (i == names.size()) names.push_back(upper);
    return reinterpret_cast<HRSRC>(kFoundBase + i + 1);
}

HGLOBAL LoadResource(HINSTANCE /*instance*/, HRSRC resource) {
    const std::string* name = NameOf(resource);
    if (!name || layer::ResourceFailureStage(*name) == 2) return NULL_HGLOBAL;
    auto bytes = layer::BitmapResourceBytes(*name);
    if (!bytes) return NULL_HGLOBAL;
    std::uintptr_t id = nextLoaded++;
    LoadedTable().emplace(id, Loaded{*name, std::move(*bytes), 0});
    return HGLOBAL{id};
}

const void* LockResource(HGLOBAL loaded) {
    Loaded* l = FindLoaded(loaded);
    if (!l || layer::ResourceFailureStage(l->name) == 3) return nullptr;
    ++l->locks;
    static const BYTE empty = 0;
    return l->bytes.empty() ? &empty : l->bytes.data();
}

// TRUE while the resource is still locked after this unlock.
BOOL UnlockResource(HGLOBAL loaded) {
    Loaded* l = FindLoaded(loaded);
    if (!l) return FALSE;
    if (l->locks > 0) --l->locks;
    return l->locks > 0 ? TRUE : FALSE;
}

// FALSE when the resource was freed, TRUE when the handle named none (the classic rule).
BOOL FreeResource(HGLOBAL loaded) {
    return LoadedTable().erase(static_cast<std::uintptr_t>(loaded)) ? FALSE : TRUE;
}

DWORD SizeofResource(HINSTANCE /*instance*/, HRSRC resource) {
    const std::string* name = NameOf(resource);
    if (!name) return 0;
    auto bytes = layer::BitmapResourceBytes(*name);
    return bytes ? static_cast<DWORD>(bytes->size()) : 0;
}
