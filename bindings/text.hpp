// Setting values are bytes; the widgets show them as UTF-8 text.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace vyx::ui {

inline QString fromBytes(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace vyx::ui
