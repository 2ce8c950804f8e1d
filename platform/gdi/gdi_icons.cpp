// Icon resources as pictures for windows and icon statics.
#include <QImage>
#include <QPixmap>
#include <bit>

#include "platform/kernel/resource.h"
#include "platform/layer.h"

QPixmap layer::IconPixmap(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return {};
    std::string upper = Upper(name);
    for (const IconResource& icon : ProgramIcons()) {
        if (Upper(icon.name) != upper) continue;
        if (icon.bgra.size() != 32 * 32 * 4) return {};
        static_assert(std::endian::native == std::endian::little);
        // BGRA bytes are what a 32-bit ARGB pixel looks like in memory on our
        // little-endian machines; copy so the picture owns them.
        QImage image(icon.bgra.data(), 32, 32, 32 * 4, QImage::Format_ARGB32);
        return QPixmap::fromImage(image.copy());
    }
    return {};
}
