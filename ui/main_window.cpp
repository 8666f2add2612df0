#include "ui/main_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>
#include <string>

#include "bindings/check_binding.hpp"
#include "bindings/colour_binding.hpp"
#include "bindings/image_row.hpp"
#include "bindings/list_binding.hpp"
#include "bindings/lists.hpp"
#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "colour/colour_instances.hpp"
#include "colour/swatch.hpp"
#include "core/file_store.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "resources/program_icon.hpp"
#include "ui/control_table.hpp"
#include "ui/look.hpp"
#include "ui/messages.hpp"

namespace vyx::ui {

namespace {

std::size_t settingRow(std::string_view key) {
    const std::optional<std::size_t> row = findSetting(key);
    if (!row) {
        throw std::logic_error("control table names an unknown setting: " + std::string(key));
    }
    return *row;
}

// Object names let a reader (and the tests) find a setting's widgets: the
// control carries the setting's key, its companions a suffix.
QString nameOf(const ControlSpec& spec) {
    QString name = fromBytes(spec.setting);
    switch (spec.kind) {
    case ControlKind::Swatch:
        return name + QStringLiteral(".swatch");
    case ControlKind::FileButton:
        return name + QStringLiteral(".file");
    case ControlKind::SaveButton:
        return QStringLiteral("save");
    default:
        return name;
    }
}

QWidget* createControl(const ControlSpec& spec, QWidget* window) {
    const QString text = fromBytes(spec.text);
    switch (spec.kind) {
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, window);
        box->setChecked(true);
        box->setAutoFillBackground(true);
        return box;
    }
    case ControlKind::List:
        return new QComboBox(window);
    case ControlKind::Label:
    case ControlKind::Caption: {
        auto* label = new QLabel(text, window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(spec.colour));
        label->setPalette(palette);
        return label;
    }
    case ControlKind::ColourButton:
    case ControlKind::FileButton:
    case ControlKind::SaveButton:
        return new QPushButton(text, window);
    case ControlKind::Swatch:
        return new ColourSwatch(window);
    }
    return nullptr;
}

} // namespace

QPoint centredPosition(const QRect& screen) {
    // Integer division truncates toward zero, as the position formula asks.
    return {screen.x() + (screen.width() - kOuterSize.width()) / 2,
            screen.y() + (screen.height() - kOuterSize.height()) / 2};
}

MainWindow::MainWindow(Session& session, MessageBoxes& messages, FileChooser& chooser,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_session(session), m_messages(messages), m_chooser(chooser) {
    setWindowTitle(fromBytes(kTitle));
    setWindowIcon(programIcon());
    setFixedSize(kOuterSize);
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
    setFont(makeFont({"MS Sans Serif", 8, false}));

    build();
    bind();

    m_close.setSingleShot(true);
    m_close.setInterval(kCloseDelayMs);
    connect(&m_close, &QTimer::timeout, this, &QWidget::close);

    // Start refresh.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, &MainWindow::refresh);
    m_refresh.start();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(centredPosition(screen->geometry()));
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::build() {
    m_widgets.reserve(kControls.size());
    for (const ControlSpec& spec : kControls) {
        QWidget* widget = createControl(spec, this);
        widget->setObjectName(nameOf(spec));
        widget->setGeometry(spec.rect);
        if (spec.kind != ControlKind::Swatch) {
            widget->setFont(makeFont(spec.font));
        }
        if (spec.kind == ControlKind::Label || spec.kind == ControlKind::Caption) {
            widget->resize(widget->sizeHint());
        }
        if (!spec.hint.empty()) {
            widget->setToolTip(tipHtml(spec.hint));
            widget->setToolTipDuration(kTipDurationMs);
        }
        m_widgets.push_back(widget);
    }
}

QWidget* MainWindow::find(ControlKind kind, std::string_view setting) const {
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        if (kControls[row].kind == kind && kControls[row].setting == setting) {
            return m_widgets[row];
        }
    }
    return nullptr;
}

QWidget* MainWindow::control(std::string_view setting) const {
    for (ControlKind kind : {ControlKind::CheckBox, ControlKind::List, ControlKind::ColourButton}) {
        if (QWidget* widget = find(kind, setting)) {
            return widget;
        }
    }
    return nullptr;
}

void MainWindow::bind() {
    std::vector<std::pair<std::string_view, ListBinding*>> lists;
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        QWidget* widget = m_widgets[row];
        switch (spec.kind) {
        case ControlKind::CheckBox:
            m_bindings.push_back(new CheckBinding(m_session, settingRow(spec.setting),
                                                  static_cast<QCheckBox*>(widget)));
            break;
        case ControlKind::List: {
            const ListSpec* list = findList(spec.setting);
            if (list == nullptr) {
                throw std::logic_error("no items for the list of " + std::string(spec.setting));
            }
            auto* binding = new ListBinding(m_session, settingRow(spec.setting), *list,
                                            static_cast<QComboBox*>(widget));
            lists.emplace_back(spec.setting, binding);
            m_bindings.push_back(binding);
            break;
        }
        case ControlKind::FileButton:
            for (const auto& [setting, list] : lists) {
                if (setting == spec.setting) {
                    m_bindings.push_back(new ImageRowBinding(m_session, *list,
                                                             static_cast<QPushButton*>(widget),
                                                             m_chooser, m_messages, this));
                }
            }
            break;
        case ControlKind::ColourButton:
            m_bindings.push_back(new ColourBinding(
                m_session, settingRow(spec.setting), colourInstanceFor(spec.setting)->instance,
                static_cast<QPushButton*>(widget),
                static_cast<ColourSwatch*>(find(ControlKind::Swatch, spec.setting)), m_messages,
                this));
            break;
        case ControlKind::SaveButton:
            connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                    &MainWindow::save);
            break;
        case ControlKind::Label:
        case ControlKind::Caption:
        case ControlKind::Swatch:
            break;
        }
    }
}

void MainWindow::refresh() {
    m_refresh.stop(); // timed again from the end of this pass
    if (m_saving) {
        return;
    }
    const FileStatus status = m_session.pass();
    if (status.error == FileError::Missing) {
        m_messages.show(this, MessageIcon::None, errorCaption(), missingFileText());
        close();
        return;
    }
    for (Binding* binding : m_bindings) {
        binding->afterPass();
    }
    m_refresh.start();
}

void MainWindow::save() {
    if (m_saving) {
        return;
    }
    const FileStatus status = m_session.save();
    if (!status.ok()) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), saveFailureText(status));
        return;
    }
    m_saving = true;
    m_refresh.stop();
    setEnabled(false);
    m_close.start();
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    for (const RegionSpec& region : kRegions) {
        const QRect box = region.box;
        const int w = region.lineWidth;
        const QColor line = QColor::fromRgb(region.line);
        painter.fillRect(box, face);
        painter.fillRect(QRect(box.left(), box.top(), box.width(), w), line);
        painter.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), line);
        painter.fillRect(QRect(box.left(), box.top(), w, box.height()), line);
        painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), line);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
}

// The fixed size is the client area; once a window manager has framed the
// window, the client shrinks by the frame so that the outer size stays.
void MainWindow::fitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize client = kOuterSize - frame;
    if (client == size() || !client.isValid()) {
        return;
    }
    setFixedSize(client);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(centredPosition(screen->geometry()));
    }
}

} // namespace vyx::ui
