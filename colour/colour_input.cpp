/*
 * Reads and judges the text of the dialog's edit fields, keeping no state between calls.
 * readChannelNumber lower-cases the text, picks the base from its first characters and hands the
 * rest to readDigits. ChannelValidator asks that same parser, so it accepts exactly the texts that
 * read as a number.
 */
#include "colour/colour_input.hpp"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <limits>
#include <string_view>

#include "core/settings.hpp"

namespace vyx::ui {

namespace {

// Knows lower-case letters only, so the text goes through lowerAscii first; a digit too big for
// the base, such as "a" in base 10, gives -1.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9') {
        d = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
        d = u - u'a' + 10;
    }
    return d < base ? d : -1;
}

// Digits of `base` making up the whole of `digits`, at least one.
std::optional<long long> readDigits(QStringView digits, int base) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    constexpr long long kLimit = std::numeric_limits<int>::max();
    long long value = 0;
    for (QChar c : digits) {
        const int d = digitValue(c, base);
        if (d < 0) {
            return std::nullopt;
        }
        // Clamped after each digit, so value * base + d stays far inside long long however long
        // the text is, and the result fits an int even when negated: "9999999999" gives
        // 2147483647.
        value = std::min(value * base + d, kLimit);
    }
    return value;
}

QString lowerAscii(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') {
            c = QChar(c.unicode() - u'A' + u'a');
        }
    }
    return out;
}

} // namespace

std::optional<int> readChannelNumber(QStringView text) {
    const QString t = lowerAscii(text);
    const QStringView v(t);
    std::optional<long long> n;
    if (v.startsWith(u'$')) {
        n = readDigits(v.mid(1), 16);
    } else if (v.startsWith(u'+')) {
        n = readDigits(v.mid(1), 10);
    } else if (v.startsWith(u'-')) {
        n = readDigits(v.mid(1), 10);
        if (n) {
            n = -*n;
        }
    } else if (v.startsWith(u"0x")) {
        n = readDigits(v.mid(2), 16);
    } else {
        n = readDigits(v, 10);
    }
    if (!n) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

QValidator::State ChannelValidator::validate(QString& input, int&) const {
    if (input.isEmpty()) {
        return Intermediate;
    }
    if (readChannelNumber(input)) {
        return Acceptable;
    }
    if (readChannelNumber(QString(input + u'0'))) {
        return Intermediate;
    }
    return Invalid;
}

QValidator::State HexFieldValidator::validate(QString& input, int&) const {
    // The engine's rule for a user's value, so that the field refuses exactly
    // what the file cannot take.
    const QByteArray utf8 = input.toUtf8();
    return isSafeValue(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
               ? Acceptable
               : Invalid;
}

bool isSixCharacters(QStringView text) {
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair counts
    // once.
    return text.toUcs4().size() == 6;
}

} // namespace vyx::ui
