// The input rules of the dialog's edit fields: the number fields of the three
// channels and the hex field.
#pragma once

#include <QStringView>
#include <QValidator>
#include <optional>

namespace vyx::ui {

// A number field's text as a number, after lower-casing ASCII letters: `$`
// and hex digits, `+` or `-` and decimal digits, `0x` and hex digits, or
// decimal digits alone. Anything else is not a number. Values too large for
// an int are held at its limits (they end up as 0 or 255 anyway).
std::optional<int> readChannelNumber(QStringView text);

// Keeps a number field to numbers and to what can still become one: a text
// that is not a number but becomes one with a "0" appended ("-", "$", "0x")
// may stay; any other keystroke or paste is refused, leaving the text and
// caret as they were. An empty text is allowed; the field shows "0" then.
class ChannelValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The hex field takes free text, of any length, except what would break the
// attribute it is written into: `"`, `<`, `>`, `&` and control characters.
class HexFieldValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// True when the hex field's text may be returned: exactly six characters of
// any kind (the test is on length only).
bool isSixCharacters(QStringView text);

} // namespace vyx::ui
