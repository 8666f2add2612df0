// The colour picker dialog: a palette to pick from, three channel sliders
// with their number fields, the hex field and OK, which returns the prefix
// and the hex field's text as a colour value text.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vyx::ui {

class PaletteView;
class PreviewBar;

class ColourDialog : public QDialog {
    Q_OBJECT
public:
    // `instance` is 1..18; it fixes the prefix of the result.
    explicit ColourDialog(int instance, QWidget* parent = nullptr);
    ~ColourDialog() override;

    int instance() const { return m_instance; }
    QString prefix() const { return m_prefix; }

    // Sets the channels from a platform colour 0xBBGGRR, as a palette pick
    // does: blue first, then green, then red.
    void setPlatformColour(std::uint32_t bgr);

    // Shows the colour a setting holds, given by the digits after its
    // prefix, as the swatch reads them: the sliders, number fields and
    // preview take it, the hex field the digits themselves when they are six
    // hex digits (so that OK gives the value back as it was), else the six
    // the swatch shows; OK is enabled. The palette and the place stay.
    void showSettingColour(const QString& digits);

signals:
    // A colour value text (prefix + six characters), delivered by OK before
    // the dialog closes.
    void colourChosen(const QString& text);
    // OK was pressed while the hex field does not hold six characters; sent
    // before the dialog closes, so that the wrong-format message is shown
    // over it.
    void wrongFormat();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPaletteGroup();
    void buildColourGroup();
    void addChannelRow(QWidget* group, int i);
    void addCodeRow(QWidget* group);
    void setChannel(int channel, int value);
    void showColour();
    void numberEdited(int channel, const QString& text);
    void okPressed();

    int m_instance;
    QString m_prefix;
    bool m_placed = false;

    QComboBox* m_paletteList = nullptr;
    PaletteView* m_paletteView = nullptr;
    PreviewBar* m_preview = nullptr;
    QSlider* m_sliders[3] = {};
    QLineEdit* m_fields[3] = {};
    QLabel* m_prefixLabel = nullptr;
    QLineEdit* m_hexField = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace vyx::ui
