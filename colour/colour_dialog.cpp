#include "colour_dialog.hpp"

#include "colour_instances.hpp"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vyx::ui {

ColourDialog::ColourDialog(int instance, QWidget* parent)
    : QDialog(parent), m_instance(instance), m_wrongFormat(&ColourDialog::showWrongFormatMessage) {
    const ColourInstance* row = colourInstance(instance);
    m_prefix =
        row ? QString::fromUtf8(row->prefix.data(), static_cast<qsizetype>(row->prefix.size()))
            : QStringLiteral("0x");
    resize(215, 410);
    m_hexField = new QLineEdit(this);
    m_hexField->setObjectName(QStringLiteral("hexField"));
    m_hexField->setGeometry(30, 345, 75, 20);
    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setGeometry(110, 345, 50, 20);
    m_ok->setEnabled(false);
    connect(m_hexField, &QLineEdit::textChanged, m_ok, [this] { m_ok->setEnabled(true); });
    connect(m_ok, &QPushButton::clicked, this, &ColourDialog::okPressed);
}

ColourDialog::~ColourDialog() = default;

void ColourDialog::setPlatformColour(std::uint32_t) {}

void ColourDialog::showWrongFormatMessage(QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Не верный формат!"),
                    QStringLiteral("Не верный формат цвета!\r\nВведите шесть символов "
                                   "шестнадцатеричного кода цвета."),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ColourDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
}

void ColourDialog::buildPaletteGroup() {}
void ColourDialog::buildColourGroup() {}
void ColourDialog::setChannel(int, int) {}
void ColourDialog::showColour() {}
void ColourDialog::numberEdited(int, const QString&) {}

void ColourDialog::okPressed() {
    const QString text = m_hexField->text();
    if (text.size() == 6) {
        emit colourChosen(m_prefix + text);
    } else if (m_wrongFormat) {
        m_wrongFormat(this);
    }
    done(QDialog::Accepted);
}

} // namespace vyx::ui
