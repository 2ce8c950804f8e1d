// File names between the file system and the screen. The program keeps every path as the
// file system's bytes, so that it opens and writes exactly the file that was named; these
// turn such bytes into text for Qt's calls that want one, and into the program's code page
// where a path is shown.
#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/layer.h"

namespace layer {

QString FromFileName(const char* name) {
    if (!name || !*name) return {};
    const QByteArray bytes(name);
    const QString text = QFile::decodeName(bytes);
    return QFile::encodeName(text) == bytes ? text : QString();
}

std::string ToFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace layer

UINT FileNameToAnsi(LPCSTR fileName, LPSTR text, UINT size) {
    if (!text || size == 0) return 0;
    // Bytes the system's encoding cannot read show as '?', as characters the code page has
    // no place for do.
    const std::string shown = layer::ToAnsi(QFile::decodeName(QByteArray(fileName ? fileName : "")));
    const std::size_t n = std::min<std::size_t>(shown.size(), size - 1);
    std::memcpy(text, shown.data(), n);
    text[n] = 0;
    return static_cast<UINT>(n);
}
