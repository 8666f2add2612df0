#include "colour/colour_dialog.hpp"

#include "colour/colour_input.hpp"
#include "colour/colour_instances.hpp"
#include "colour/empty_caption.hpp"
#include "colour/palette_view.hpp"
#include "colour/palettes.hpp"
#include "colour/preview_bar.hpp"
#include "core/colour.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace vyx::ui {

namespace {

constexpr QSize kDialogSize(215, 410);

// The three channels as the colour group lays them out, one row each.
struct ChannelRow {
    QStringView name;   // object names: <name>Slider, <name>Field
    QStringView label;  // the bold letter before the slider
    const char* spoken; // the channel's name for assistive tools
    int top;
    int labelWidth;
};
constexpr std::array<ChannelRow, 3> kChannels{{
    {u"red", u"R", QT_TRANSLATE_NOOP("ColourDialog", "Красный"), 50, 13},
    {u"green", u"G", QT_TRANSLATE_NOOP("ColourDialog", "Зелёный"), 65, 13},
    {u"blue", u"B", QT_TRANSLATE_NOOP("ColourDialog", "Синий"), 80, 12},
}};
enum : int { Red = 0, Green = 1, Blue = 2 };

QFont dialogFont(bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(bold);
    return font;
}

QString prefixOf(int instance) {
    const ColourInstance* row = colourInstance(instance);
    const std::string_view prefix = row ? row->prefix() : std::string_view("0x");
    return QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size()));
}

} // namespace

ColourDialog::ColourDialog(int instance, QWidget* parent)
    : QDialog(parent), m_instance(instance), m_prefix(prefixOf(instance)) {
    setObjectName(QStringLiteral("colourDialog%1").arg(instance));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setFont(dialogFont());
    resize(kDialogSize);
    buildPaletteGroup();
    buildColourGroup();
}

ColourDialog::~ColourDialog() = default;

void ColourDialog::buildPaletteGroup() {
    auto* group = new QGroupBox(QCoreApplication::translate("ColourDialog", "Палитра"), this);
    group->setObjectName(QStringLiteral("paletteGroup"));
    group->setGeometry(0, 0, 200, 240);

    m_paletteList = new QComboBox(group);
    m_paletteList->setObjectName(QStringLiteral("paletteList"));
    m_paletteList->setGeometry(5, 20, 190, 21);
    m_paletteList->setMaxVisibleItems(8);
    m_paletteList->addItems(
        QCoreApplication::translate("ColourDialog", kPaletteItems).split(QStringLiteral("\r\n")));
    m_paletteList->setAccessibleName(QCoreApplication::translate("ColourDialog", "Палитра"));

    m_paletteView = new PaletteView(group);
    m_paletteView->setObjectName(QStringLiteral("paletteView"));
    m_paletteView->setGeometry(5, 45, kPaletteSize, kPaletteSize);
    m_paletteView->setAccessibleName(QCoreApplication::translate("ColourDialog", "Образцы цветов"));

    // The grid is ready from the start; the gradients are drawn when first shown.
    paletteImage(Palette::WebSafe);
    const auto select = [this](int index) {
        if (index >= 0 && index < kPaletteCount) {
            m_paletteView->setPicture(paletteImage(static_cast<Palette>(index)));
        }
    };
    select(0);
    connect(m_paletteList, &QComboBox::currentIndexChanged, this, select);
    connect(m_paletteView, &PaletteView::picked, this, &ColourDialog::setPlatformColour);
}

void ColourDialog::buildColourGroup() {
    auto* group = new QGroupBox(QCoreApplication::translate("ColourDialog", "Цвет"), this);
    group->setObjectName(QStringLiteral("colourGroup"));
    group->setGeometry(0, 245, 200, 125);
    group->setFont(dialogFont());

    m_preview = new PreviewBar(group);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setGeometry(5, 20, 190, 25);
    m_preview->setAccessibleName(QCoreApplication::translate("ColourDialog", "Выбранный цвет"));

    for (int i = 0; i < 3; ++i) {
        addChannelRow(group, i);
    }
    addCodeRow(group);
}

// The label, slider and number field of channel `i`.
void ColourDialog::addChannelRow(QWidget* group, int i) {
    const ChannelRow& row = kChannels[static_cast<std::size_t>(i)];
    const QString name = row.name.toString();
    // Named by its channel, not by the group around it.
    const QString spoken = QCoreApplication::translate("ColourDialog", row.spoken);

    auto* label = new QLabel(row.label.toString(), group);
    label->setFont(dialogFont(true));
    label->setGeometry(5, row.top, row.labelWidth, 17);

    QSlider*& slider = m_sliders[i];
    slider = new QSlider(Qt::Horizontal, group);
    slider->setObjectName(name + QStringLiteral("Slider"));
    slider->setGeometry(25, row.top, 140, 15);
    slider->setRange(0, 255);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setAccessibleName(spoken);
    label->setBuddy(slider);
    connect(slider, &QSlider::valueChanged, this, [this, i](int v) { setChannel(i, v); });

    QLineEdit*& field = m_fields[i];
    field = new QLineEdit(QStringLiteral("0"), group);
    field->setObjectName(name + QStringLiteral("Field"));
    field->setGeometry(170, row.top, 25, 16);
    field->setFont(QFont(QStringLiteral("Tahoma"), 7));
    field->setValidator(new ChannelValidator(field));
    field->setAccessibleName(spoken + QCoreApplication::translate("ColourDialog", ", число"));
    connect(field, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { numberEdited(i, text); });
}

// The hex code field and the OK button that copies the colour.
void ColourDialog::addCodeRow(QWidget* group) {
    m_prefixLabel = new QLabel(m_prefix, group);
    m_prefixLabel->setObjectName(QStringLiteral("prefixLabel"));
    m_prefixLabel->setFont(dialogFont(true));
    m_prefixLabel->setGeometry(13, 103, 13, 17);

    m_hexField = new QLineEdit(group);
    m_hexField->setObjectName(QStringLiteral("hexField"));
    m_hexField->setFont(dialogFont(true));
    m_hexField->setGeometry(30, 100, 75, 20);
    m_hexField->setValidator(new HexFieldValidator(m_hexField));
    m_hexField->setAccessibleName(
        QCoreApplication::translate("ColourDialog", "Шестнадцатеричный код цвета"));
    m_prefixLabel->setBuddy(m_hexField);
    // Typing in the hex field only makes OK available; nothing follows the text.
    connect(m_hexField, &QLineEdit::textEdited, this, [this] { m_ok->setEnabled(true); });

    m_ok = new QPushButton(QCoreApplication::translate("ColourDialog", "ОК"), group);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setGeometry(110, 100, 50, 20);
    m_ok->setFlat(true);
    m_ok->setAutoDefault(false);
    m_ok->setToolTip(QCoreApplication::translate("ColourDialog", "Записать в буфер обмена"));
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &ColourDialog::okPressed);
}

// A channel takes a value from its slider, its number field or a pick. The
// slider is set without signalling, so nothing echoes back; then the number
// field shows the slider's position (caret kept) and the colour is shown.
void ColourDialog::setChannel(int channel, int value) {
    QSlider* slider = m_sliders[channel];
    {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    QLineEdit* field = m_fields[channel];
    const int caret = field->cursorPosition();
    field->setText(QString::number(slider->value()));
    field->setCursorPosition(caret);
    showColour();
}

// The hex field shows red << 16 | green << 8 | blue, the preview its colour.
void ColourDialog::showColour() {
    const int r = m_sliders[Red]->value();
    const int g = m_sliders[Green]->value();
    const int b = m_sliders[Blue]->value();
    const auto display = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    m_hexField->setText(QString::fromStdString(formatHex(display)));
    m_ok->setEnabled(true);
    m_preview->setFill(QColor(r, g, b));
}

// The validator has already refused what can never become a number; what is
// left is a number, a start of one ("-", "$", "0x"), or nothing.
void ColourDialog::numberEdited(int channel, const QString& text) {
    if (text.isEmpty()) {
        m_fields[channel]->setText(QStringLiteral("0"));
        return;
    }
    if (const std::optional<int> value = readChannelNumber(text)) {
        setChannel(channel, *value);
    }
}

// The platform colour reads BBGGRR: blue goes to its slider first, then green,
// then red, and the colour is shown after each of them.
void ColourDialog::setPlatformColour(std::uint32_t bgr) {
    setChannel(Blue, static_cast<int>((bgr >> 16) & 0xFF));
    setChannel(Green, static_cast<int>((bgr >> 8) & 0xFF));
    setChannel(Red, static_cast<int>(bgr & 0xFF));
}

void ColourDialog::showSettingColour(const QString& digits) {
    const std::uint32_t rgb = swatchRgb(parseHex(digits.toStdString()));
    setPlatformColour(swapRedBlue(rgb));
    const bool sixHexDigits =
        digits.size() == 6 && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        });
    if (sixHexDigits) {
        m_hexField->setText(digits);
    }
}

// Centred on the screen the first time; after that it opens where it was.
void ColourDialog::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* s = screen()) {
            const QRect area = s->geometry();
            move(area.x() + (area.width() - kDialogSize.width()) / 2,
                 area.y() + (area.height() - kDialogSize.height()) / 2);
        }
    }
    QDialog::showEvent(event);
    showEmptyCaption(this); // before the window is mapped
}

// OK returns the prefix and the text as typed when it is six characters long,
// otherwise reports the wrong format; either way the dialog closes.
void ColourDialog::okPressed() {
    const QString text = m_hexField->text();
    if (isSixCharacters(text)) {
        emit colourChosen(m_prefix + text);
        accept();
        return;
    }
    emit wrongFormat();
    reject();
}

} // namespace vyx::ui
