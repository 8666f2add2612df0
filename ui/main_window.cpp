#include "ui/main_window.hpp"

#include <QCoreApplication>
#include <cerrno>
#include <new>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "bindings/check_binding.hpp"
#include "bindings/colour_binding.hpp"
#include "bindings/image_row.hpp"
#include "bindings/list_binding.hpp"
#include "bindings/lists.hpp"
#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "colour/colour_instances.hpp"
#include "colour/swatch.hpp"
#include "core/defaults.hpp"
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
#include "ui/missing_file.hpp"
#include "ui/start_file.hpp"

#ifdef Q_OS_WIN
#include <qt_windows.h> // windows.h, as Qt includes it
#endif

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
    auto* box = new CheckBox(tableText(spec.text), window);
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
    auto* label = new QLabel(tableText(spec.text), window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(spec.colour));
    label->setPalette(palette);
    return label;
}

QWidget* createButton(const ControlSpec& spec, QWidget* window) {
    return new QPushButton(tableText(spec.text), window);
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
                           tipHtml(unsafeCharactersText()), combo, QRect(), kTipDurationMs);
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

// The keys of the undo history: Ctrl+Z takes back, the others do again.
struct HistoryKeySpec {
    QKeyCombination keys;
    bool back;
};

constexpr HistoryKeySpec kHistoryKeys[]{
    {Qt::CTRL | Qt::Key_Z, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, false},
    {Qt::CTRL | Qt::Key_Y, false},
};

const HistoryKeySpec* historyKeyOf(const QKeyEvent* key) {
    for (const HistoryKeySpec& spec : kHistoryKeys) {
        if (key->keyCombination() == spec.keys) {
            return &spec;
        }
    }
    return nullptr;
}

// Shift+F10 opens the focused control's menu, as the Menu key does.
constexpr QKeyCombination kMenuKeys = Qt::SHIFT | Qt::Key_F10;

} // namespace

QPoint centredPosition(const QRect& screen) {
    // Integer division truncates toward zero, as the position formula asks.
    return {screen.x() + (screen.width() - kOuterSize.width()) / 2,
            screen.y() + (screen.height() - kOuterSize.height()) / 2};
}

MainWindow::MainWindow(Session& session, MessageBoxes& messages, FileChooser& chooser,
                       QWidget* parent)
    // On Windows the fixed-size hint gives a single frame, not a resizing one.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_messages(messages), m_chooser(chooser), m_search(locateConfigFiles),
      m_where(locateOptions(std::string())) {
    setWindowTitle(titleText());
    setWindowIcon(programIcon());
    setFixedSize(kOuterSize);
    setPalette(lightPalette());              // the same on every desktop, a dark one included
    setAttribute(Qt::WA_AlwaysShowToolTips); // also while another window is active
    setAutoFillBackground(true);
    setFont(makeFont({"MS Sans Serif", 8, false}));

    build();
    watchTyping();
    bind();
    m_changes = new ChangesLine(m_session, m_messages, m_chooser, this);
    connect(m_changes, &ChangesLine::restored, this, &MainWindow::refresh);
    new FindBar(m_widgets, this); // Ctrl+F, hidden until then
    connect(m_changes, &ChangesLine::resetAll, this, [this] { resetToDefaults({}); });
    attachSession();
    bindMenusAndKeys();
#ifndef QT_NO_SESSIONMANAGER
    // Logging out: the close question, asked while the session manager waits.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
#endif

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

void MainWindow::attachSession() {
    // The window may go before the session does: the listener checks.
    m_session.setChangeListener([line = QPointer<ChangesLine>(m_changes)](std::size_t) {
        if (line) {
            line->update();
        }
    });
    m_session.setRecorder(m_history);
}

void MainWindow::setFileSearch(FileSearch search, LocateOptions where) {
    m_search = std::move(search);
    m_where = std::move(where);
}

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
            widget->setToolTip(tipHtml(tableText(spec.hint)));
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
        // The file stays the one named here for the whole run, whatever
        // another program does to it.
        setWindowTitle(
            titleText() + QString::fromUtf8(" — ") +
            QDir::toNativeSeparators(QFileInfo(fromBytes(m_session.path())).absoluteFilePath()));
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
    if (!m_saving && saveNow()) {
        m_close.start();
    }
}

bool MainWindow::saveNow() {
    FileStatus status;
    try {
        status = m_session.save();
    } catch (const std::bad_alloc&) {
        status = {FileError::NoMemory, ENOMEM, {}};
    }
    if (!status.ok()) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), saveFailureText(status));
        return false;
    }
    emit saved(fromBytes(m_session.path()));
    m_saving = true;
    m_refresh.stop();
    m_changes->saved();
    // The window stops responding but keeps its look: input is swallowed
    // rather than the controls disabled, which would grey them out.
    QApplication::instance()->installEventFilter(this);
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    for (QLineEdit* edit : m_listEdits) {
        if ((watched == edit || watched == edit->parent()) && historyKey(edit, event)) {
            return true;
        }
    }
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
    startFileSearch();
    const QString folder = folderOf(fromBytes(m_session.path()));
    const QString config = fromBytes(kConfigFileName);
    // A cancelled file dialog comes back to the box.
    for (;;) {
        MissingFileBox box(errorCaption(), withFolderText(text, folder), this);
        if (m_finder->done()) {
            box.found(m_finder->result().files);
        } else {
            box.searching();
            connect(m_finder, &BackgroundSearch::finished, &box,
                    [this, &box] { box.found(m_finder->result().files); });
        }
        box.exec();
        std::optional<QString> chosen;
        switch (box.choice()) {
        case MissingFileBox::Choice::Ok:
            return false;
        case MissingFileBox::Choice::Open:
            chosen = box.picked();
            break;
        case MissingFileBox::Choice::Choose:
            chosen = m_chooser.choose(this, chooseFileTitle(), chooseFolder() + QDir::separator(),
                                      QStringLiteral("%1 (%1)").arg(config));
            if (chosen) {
                m_chosenFolder = QFileInfo(configPathFor(*chosen)).absolutePath();
            }
            break;
        }
        if (chosen) {
            openInstead(*chosen);
            return true;
        }
    }
}

// The search runs once, from the first box on; each box shows what it found,
// and the file dialog offers the places it found.
void MainWindow::startFileSearch() {
    if (m_finder != nullptr) {
        return;
    }
    m_finder = new BackgroundSearch(m_search, m_where, this);
    connect(m_finder, &BackgroundSearch::finished, this, [this] {
        const LocatePlaces& places = m_finder->result().places;
        QStringList sidebar;
        for (const std::vector<std::string>* list :
             {&places.steamLibraries, &places.winePrefixes}) {
            for (const std::string& folder : *list) {
                sidebar << fromBytes(folder);
            }
        }
        m_chooser.setPlaces(sidebar);
    });
    m_finder->start();
}

// Nothing was read yet, so a fresh session on the chosen file is where this
// one stands.
void MainWindow::openInstead(const QString& chosen) {
    const BackupStore* backups = m_session.backups();
    m_session = Session(toBytes(configPathFor(chosen)));
    m_session.setBackups(backups);
    attachSession();
}

QString MainWindow::chooseFolder() const {
    QStringList candidates{m_chosenFolder, fromBytes(m_where.rememberedFolder)};
    if (m_finder != nullptr && m_finder->done() && !m_finder->result().places.gameFolders.empty()) {
        candidates << fromBytes(m_finder->result().places.gameFolders.front());
    }
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return QDir::toNativeSeparators(folder);
        }
    }
    return QDir::toNativeSeparators(m_where.home.empty() ? QDir::homePath()
                                                         : fromBytes(m_where.home));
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
#ifdef Q_OS_WIN
    // Once the system window is shown: showing it applies Qt's own place
    // again, which would undo the fit.
    QMetaObject::invokeMethod(this, &MainWindow::fitOuterSize, Qt::QueuedConnection);
#else
    fitOuterSize();
#endif
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
}

// The fixed size is the client area; once a window manager has framed the
// window, the client shrinks by the frame so that the outer size stays.
void MainWindow::fitOuterSize() {
    QSize frame = frameGeometry().size() - geometry().size();
#ifdef Q_OS_WIN
    // The system's own rectangles: Qt's idea of the frame was 8 pixels off
    // under Wine. Qt's sizes are the system's pixels divided by the scale.
    const bool system = QGuiApplication::platformName() == QStringLiteral("windows");
    const auto handle = system ? reinterpret_cast<HWND>(winId()) : nullptr;
    const qreal scale = devicePixelRatioF();
    RECT outer{};
    RECT inner{};
    if (system && GetWindowRect(handle, &outer) != 0 && GetClientRect(handle, &inner) != 0) {
        frame = QSize(qRound(static_cast<qreal>(outer.right - outer.left - inner.right) / scale),
                      qRound(static_cast<qreal>(outer.bottom - outer.top - inner.bottom) / scale));
    }
#endif
    const QSize client = kOuterSize - frame;
    if (client == size() || !client.isValid()) {
        return;
    }
    setFixedSize(client);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QPoint at = centredPosition(screen->geometry());
#ifdef Q_OS_WIN
    // After the new size is in place: applying it puts the window where Qt
    // thinks it should be.
    if (!system) {
        move(at);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [handle, x = qRound(at.x() * scale), y = qRound(at.y() * scale)] {
            SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        },
        Qt::QueuedConnection);
#else
    move(at);
#endif
}

void MainWindow::watchTyping() {
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        auto* list = qobject_cast<QComboBox*>(m_widgets[row]);
        if (list == nullptr) {
            continue;
        }
        QLineEdit* edit = list->lineEdit();
        m_listEdits.push_back(edit);
        list->installEventFilter(this);
        edit->installEventFilter(this);
        const ListSpec* spec = findList(kControls[row].setting);
        if (spec == nullptr || spec->takes != Takes::PickedAndTyped) {
            continue;
        }
        // Typed text is one step to take back until the field is left or
        // Return pressed. Connected before the binding is, so that the
        // history knows the change the binding then stores as typed.
        const std::size_t setting = kControls[row].setting.index();
        // The history, not the window: a field leaving the focus as the
        // window goes still finds it.
        connect(edit, &QLineEdit::textEdited, this,
                [history = m_history, setting] { history->typed(setting); });
        connect(edit, &QLineEdit::editingFinished, this,
                [history = m_history] { history->endTyping(); });
    }
}

void MainWindow::bindMenusAndKeys() {
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        QWidget* widget = m_widgets[row];
        std::vector<std::size_t> settings;
        if (!spec.setting.empty() && spec.kind != ControlKind::SaveButton) {
            settings.push_back(spec.setting.index());
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            // A label acts on the lists from it to the one it names (both
            // lists under «Символов в названии»).
            const auto named = std::ranges::find(m_widgets, label->buddy()) - m_widgets.begin();
            const auto first = std::min<std::ptrdiff_t>(named, static_cast<std::ptrdiff_t>(row));
            const auto last = std::max<std::ptrdiff_t>(named, static_cast<std::ptrdiff_t>(row));
            for (auto r = static_cast<std::size_t>(first); r <= static_cast<std::size_t>(last);
                 ++r) {
                if (kControls[r].kind == ControlKind::List) {
                    settings.push_back(kControls[r].setting.index());
                }
            }
        }
        if (settings.empty()) {
            continue;
        }
        auto* list = qobject_cast<QComboBox*>(widget);
        QLineEdit* edit = list != nullptr ? list->lineEdit() : nullptr;
        for (QWidget* target : {widget, static_cast<QWidget*>(edit)}) {
            if (target == nullptr) {
                continue;
            }
            target->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(target, &QWidget::customContextMenuRequested, this,
                    [this, target, settings, edit](QPoint pos) {
                        showMenu(target, pos, settings, edit);
                    });
        }
    }
    for (const HistoryKeySpec& key : kHistoryKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key.keys), this);
        connect(shortcut, &QShortcut::activated, this,
                key.back ? &MainWindow::undo : &MainWindow::redo);
    }
    auto* menuKeys = new QShortcut(QKeySequence(kMenuKeys), this);
    connect(menuKeys, &QShortcut::activated, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && focused->window() == this) {
            const QPoint middle = focused->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, middle,
                                    focused->mapToGlobal(middle));
            QApplication::sendEvent(focused, &event);
        }
    });
}

void MainWindow::showMenu(QWidget* widget, QPoint pos, const std::vector<std::size_t>& settings,
                          QLineEdit* edit) {
    // A list's menu begins with its edit field's own (undo, cut, paste).
    QMenu* menu = edit != nullptr ? edit->createStandardContextMenu() : new QMenu(this);
    menu->setObjectName(QStringLiteral("settingMenu"));
    if (edit != nullptr) {
        menu->addSeparator();
    }
    QAction* fromFile =
        menu->addAction(QCoreApplication::translate("Window", "Вернуть значение из файла"));
    fromFile->setObjectName(QStringLiteral("settingMenu.file"));
    fromFile->setEnabled(
        std::ranges::any_of(settings, [this](std::size_t s) { return m_session.pending(s); }));
    QAction* byDefault =
        menu->addAction(QCoreApplication::translate("Window", "Значение по умолчанию"));
    byDefault->setObjectName(QStringLiteral("settingMenu.default"));
    byDefault->setEnabled(!changedByReset(m_session, settings).empty());
    const QPointer<QAction> chosen = menu->exec(widget->mapToGlobal(pos));
    const bool revert = chosen == fromFile;
    const bool reset = chosen == byDefault;
    delete menu;
    if (revert) {
        revertToFile(settings);
    } else if (reset) {
        resetToDefaults(settings);
    }
}

void MainWindow::revertToFile(std::span<const std::size_t> settings) {
    std::vector<std::size_t> changed;
    {
        const UndoHistory::Group step(*m_history);
        for (const std::size_t s : settings) {
            if (m_session.pending(s) && m_session.revert(s)) {
                changed.push_back(s);
            }
        }
    }
    changedByAction(changed, false);
}

void MainWindow::resetToDefaults(std::span<const std::size_t> settings) {
    std::vector<std::size_t> changed;
    {
        const UndoHistory::Group step(*m_history);
        for (const std::size_t s : changedByReset(m_session, settings)) {
            if (m_session.setValue(s, *defaultValue(s))) {
                changed.push_back(s);
            }
        }
    }
    changedByAction(changed, false);
}

void MainWindow::undo() {
    if (!m_saving) {
        changedByAction(m_history->undo(m_session), true);
    }
}

void MainWindow::redo() {
    if (!m_saving) {
        changedByAction(m_history->redo(m_session), true);
    }
}

// A pass at once carries the values into the edited document and back into
// every control, swatches included.
void MainWindow::changedByAction(const std::vector<std::size_t>& settings, bool focus) {
    if (settings.empty()) {
        return;
    }
    if (QWidget* widget = focus ? control(kSettings[settings.front()].key) : nullptr;
        widget != nullptr && widget->isVisibleTo(this)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
    refresh();
}

bool MainWindow::historyKey(QLineEdit* edit, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const HistoryKeySpec* spec = historyKeyOf(key);
    if (spec == nullptr) {
        return false;
    }
    const bool own = spec->back ? edit->isUndoAvailable() : edit->isRedoAvailable();
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted: the key goes to the field. Ignored: to the window's shortcut.
        key->setAccepted(own);
        return true;
    }
    if (own) {
        if (spec->back) {
            edit->undo();
        } else {
            edit->redo();
        }
    }
    return true;
}

bool MainWindow::mayClose() {
    if (m_saving || m_exitStatus != 0 || m_session.pendingCount() == 0) {
        return true;
    }
    switch (m_messages.askToSave(
        this, windowTitle(),
        QCoreApplication::translate(
            "Window", "Сохранить изменения в файле vyxConfig.xml перед закрытием?"))) {
    case SaveAnswer::Save:
        return saveNow();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayClose()) {
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}

#ifndef QT_NO_SESSIONMANAGER
void MainWindow::commitData(QSessionManager& manager) {
    if (m_saving || m_session.pendingCount() == 0 || !manager.allowsInteraction()) {
        return;
    }
    const bool end = mayClose();
    manager.release();
    if (!end) {
        manager.cancel();
    }
}
#endif

} // namespace vyx::ui
