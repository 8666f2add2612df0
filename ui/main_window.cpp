#include "ui/main_window.hpp"

#include <cerrno>
#include <new>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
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
#include "core/version.hpp"
#include "resources/program_icon.hpp"
#include "ui/accessible_names.hpp"
#include "ui/changes.hpp"
#include "ui/control_table.hpp"
#include "ui/find_bar.hpp"
#include "ui/look.hpp"
#include "ui/messages.hpp"
#include "ui/start_file.hpp"

namespace vyx::ui {

namespace {

// A check box that takes clicks anywhere in its rectangle, not only on its
// box and text.
class CheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QWidget* createCheckBox(const ControlSpec& spec, QWidget* window) {
    auto* box = new CheckBox(fromBytes(spec.text), window);
    box->setChecked(true);
    box->setAutoFillBackground(true);
    return box;
}

// Editable from the start: its edit field, made now, takes its place in the
// focus chain among the controls made before and after it.
QWidget* createList(const ControlSpec& /*spec*/, QWidget* window) {
    auto* list = new QComboBox(window);
    list->setEditable(true);
    return list;
}

QWidget* createLabel(const ControlSpec& spec, QWidget* window) {
    auto* label = new QLabel(fromBytes(spec.text), window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(spec.colour));
    label->setPalette(palette);
    return label;
}

QWidget* createButton(const ControlSpec& spec, QWidget* window) {
    return new QPushButton(fromBytes(spec.text), window);
}

QWidget* createSwatch(const ControlSpec& /*spec*/, QWidget* window) {
    return new ColourSwatch(window);
}

// What binding one row of the control table has to hand.
struct RowContext {
    MainWindow& window;
    Session& session;
    MessageBoxes& messages;
    FileChooser& chooser;
    const ControlSpec& spec;
    QWidget* widget;
    QWidget* linked;        // the widget of the row this control's row links to
    Binding* linkedBinding; // its binding, when that row comes first
};

Binding* bindCheckBox(const RowContext& row) {
    return new CheckBinding(row.session, row.spec.setting.index(),
                            static_cast<QCheckBox*>(row.widget));
}

Binding* bindList(const RowContext& row) {
    const ListSpec* list = findList(row.spec.setting);
    if (list == nullptr) {
        throw std::logic_error("no items for the list of " + std::string(row.spec.setting));
    }
    auto* combo = static_cast<QComboBox*>(row.widget);
    auto* binding = new ListBinding(row.session, row.spec.setting.index(), *list, combo);
    // The note, in the style of every hint, below the list.
    QObject::connect(binding, &ListBinding::refused, combo, [combo] {
        QToolTip::showText(combo->mapToGlobal(QPoint(0, combo->height())),
                           tipHtml(toBytes(unsafeCharactersText())), combo, QRect(),
                           kTipDurationMs);
    });
    return binding;
}

Binding* bindColourButton(const RowContext& row) {
    return new ColourBinding(row.session, row.spec.setting.index(),
                             colourInstanceFor(row.spec.setting)->instance,
                             static_cast<QPushButton*>(row.widget),
                             static_cast<ColourSwatch*>(row.linked), row.messages, &row.window);
}

Binding* bindFileButton(const RowContext& row) {
    return new ImageRowBinding(row.session, *static_cast<ListBinding*>(row.linkedBinding),
                               static_cast<QPushButton*>(row.widget), row.chooser, row.messages,
                               &row.window);
}

Binding* bindSaveButton(const RowContext& row) {
    QObject::connect(static_cast<QPushButton*>(row.widget), &QPushButton::clicked, &row.window,
                     &MainWindow::save);
    return nullptr;
}

// Everything the window does with one kind of control, a row a kind in the
// order of ControlKind.
struct KindSpec {
    ControlKind kind;
    // Object names let a reader (and the tests) find a setting's widgets: the
    // control carries the setting's key, its companions a suffix.
    std::string_view nameSuffix;
    QWidget* (*create)(const ControlSpec& spec, QWidget* window);
    Binding* (*bind)(const RowContext& row); // null: nothing to bind
    bool sizedToText;                        // takes its text's size, not the table's
};

constexpr KindSpec kKinds[]{
    {ControlKind::CheckBox, "", createCheckBox, bindCheckBox, false},
    {ControlKind::List, "", createList, bindList, false},
    {ControlKind::Label, "", createLabel, nullptr, true},
    {ControlKind::Caption, "", createLabel, nullptr, true},
    {ControlKind::ColourButton, "", createButton, bindColourButton, false},
    {ControlKind::Swatch, ".swatch", createSwatch, nullptr, false},
    {ControlKind::FileButton, ".file", createButton, bindFileButton, false},
    {ControlKind::SaveButton, "save", createButton, bindSaveButton, false},
};

constexpr bool kindsInOrder() {
    std::size_t index = 0;
    for (const KindSpec& kind : kKinds) {
        if (kind.kind != static_cast<ControlKind>(index++)) {
            return false;
        }
    }
    return index == static_cast<std::size_t>(ControlKind::SaveButton) + 1;
}
static_assert(kindsInOrder(), "one row for every control kind, in the order of ControlKind");

const KindSpec& kindOf(const ControlSpec& spec) {
    return kKinds[static_cast<std::size_t>(spec.kind)];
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
    setPalette(lightPalette());              // the same on every desktop, a dark one included
    setAttribute(Qt::WA_AlwaysShowToolTips); // also while another window is active
    setAutoFillBackground(true);
    setFont(makeFont({"MS Sans Serif", 8, false}));

    build();
    bind();
    m_changes = new ChangesLine(m_session, m_messages, m_chooser, this);
    connect(m_changes, &ChangesLine::restored, this, &MainWindow::refresh);
    new FindBar(m_widgets, this); // Ctrl+F, hidden until then
    // The window may go before the session does: the listener checks.
    m_session.setChangeListener([line = QPointer<ChangesLine>(m_changes)](std::size_t) {
        if (line) {
            line->update();
        }
    });

    // Qt's default coarse timers may fire up to 5 % early.
    m_close.setTimerType(Qt::PreciseTimer);
    m_close.setSingleShot(true);
    m_close.setInterval(kCloseDelayMs);
    connect(&m_close, &QTimer::timeout, this, &QWidget::close);

    // Start refresh.
    m_refresh.setTimerType(Qt::PreciseTimer);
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
        const KindSpec& kind = kindOf(spec);
        QWidget* widget = kind.create(spec, this);
        widget->setObjectName(fromBytes(spec.setting) + fromBytes(kind.nameSuffix));
        widget->setGeometry(spec.rect);
        if (!spec.font.family.empty()) {
            widget->setFont(makeFont(spec.font));
        }
        if (kind.sizedToText) {
            widget->resize(widget->sizeHint());
        }
        if (!spec.hint.empty()) {
            widget->setToolTip(tipHtml(spec.hint));
            widget->setToolTipDuration(kTipDurationMs);
        }
        m_widgets.push_back(widget);
    }
    nameForAssistiveTools(kControls, m_widgets);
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

// In table order, so that a file button finds the binding of its list.
void MainWindow::bind() {
    std::vector<Binding*> byRow(kControls.size(), nullptr);
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        const KindSpec& kind = kindOf(spec);
        if (kind.bind == nullptr) {
            continue;
        }
        const bool linking = spec.link != 0;
        const std::size_t linked =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(row) + spec.link);
        const RowContext context{*this,
                                 m_session,
                                 m_messages,
                                 m_chooser,
                                 spec,
                                 m_widgets[row],
                                 linking ? m_widgets[linked] : nullptr,
                                 linking ? byRow[linked] : nullptr};
        byRow[row] = kind.bind(context);
        if (byRow[row] != nullptr) {
            m_bindings.push_back(byRow[row]);
        }
    }
}

void MainWindow::refresh() {
    m_refresh.stop(); // timed again from the end of this pass
    if (m_saving) {
        return;
    }
    const bool hadRead = m_session.hasRead();
    FileStatus status = runPass();
    while (status.error == FileError::Missing || status.error == FileError::NotRegular) {
        if (!missingFile(status.error)) {
            m_exitStatus = 1;
            close();
            return;
        }
        status = runPass();
    }
    if (!hadRead && m_session.hasRead()) {
        emit opened(fromBytes(m_session.path()));
    }
    // A file that cannot be read (or that another program holds so that it
    // cannot), one too large to be a configuration, or memory running out:
    // said once for each reason in a row, until a pass reads the file again.
    // The passes go on meanwhile, the window showing what was read before.
    const bool failed = status.error == FileError::Unreadable || status.error == FileError::Busy ||
                        status.error == FileError::TooLarge || status.error == FileError::NoMemory;
    const bool said = status.error == m_passError && status.sysError == m_passSysError;
    m_passError = status.error;
    m_passSysError = status.sysError;
    for (Binding* binding : m_bindings) {
        binding->afterPass();
    }
    m_changes->update();
    m_refresh.start();
    if (failed && !said) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), passFailureText(status));
    }
}

void MainWindow::save() {
    if (m_saving) {
        return;
    }
    FileStatus status;
    try {
        status = m_session.save();
    } catch (const std::bad_alloc&) {
        status = {FileError::NoMemory, ENOMEM, {}};
    }
    if (!status.ok()) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), saveFailureText(status));
        return;
    }
    emit saved(fromBytes(m_session.path()));
    m_saving = true;
    m_refresh.stop();
    m_changes->saved();
    // The window stops responding but keeps its look: input is swallowed
    // rather than the controls disabled, which would grey them out.
    QApplication::instance()->installEventFilter(this);
    m_close.start();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_saving && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FileStatus MainWindow::runPass() {
    try {
        return m_session.pass();
    } catch (const std::bad_alloc&) {
        return {FileError::NoMemory, ENOMEM, {}};
    }
}

bool MainWindow::missingFile(FileError error) {
    const QString text = error == FileError::Missing ? missingFileText() : notRegularFileText();
    if (m_session.hasRead()) {
        m_messages.show(this, MessageIcon::None, errorCaption(), text);
        return false;
    }
    const QString folder = folderOf(fromBytes(m_session.path()));
    const QString config = fromBytes(kConfigFileName);
    // A cancelled file dialog comes back to the message.
    while (
        m_messages.offer(this, errorCaption(), withFolderText(text, folder), chooseFileButton())) {
        const std::optional<QString> chosen =
            m_chooser.choose(this, chooseFileTitle(), folder + QDir::separator(),
                             QStringLiteral("%1 (%1)").arg(config));
        if (chosen) {
            // Nothing was read yet, so a fresh session on the chosen file is
            // where this one stands.
            m_session = Session(toBytes(configPathFor(*chosen)));
            return true;
        }
    }
    return false;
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
