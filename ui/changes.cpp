#include "ui/changes.hpp"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "ui/control_table.hpp"
#include "ui/look.hpp"
#include "ui/messages.hpp"

namespace vyx::ui {

namespace {

// Where the line sits: in the free space below the regions, between the
// credit line and «Сохранить».
constexpr QRect kLineRect(145, 456, 470, 42);
constexpr int kButtonWidth = 110;

QString quoted(const QString& text) {
    return QString::fromUtf8("«") + text + QString::fromUtf8("»");
}

} // namespace

QString settingLabel(std::size_t setting) {
    QString section;
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        if (spec.kind == ControlKind::Caption) {
            section = fromBytes(spec.text).trimmed();
        }
        if (spec.setting.empty() || spec.setting.index() != setting) {
            continue;
        }
        QString text = fromBytes(spec.text);
        if (spec.kind == ControlKind::List) {
            // A list's name is the label beside it, the one with its hint.
            for (const std::size_t near : {row + 1, row - 1}) {
                if (near < kControls.size() && kControls[near].kind == ControlKind::Label &&
                    kControls[near].hint == spec.hint) {
                    text = fromBytes(kControls[near].text);
                    break;
                }
            }
        } else if (spec.kind != ControlKind::CheckBox && spec.kind != ControlKind::ColourButton) {
            continue;
        }
        text = text.trimmed();
        return section.isEmpty() ? text : section + QStringLiteral(": ") + text;
    }
    return fromBytes(kSettings[setting].key);
}

QString diffForDisplay(std::string_view diff) {
    QString text = fromBytes(diff);
    text.replace(QStringLiteral("\r\n"), QString::fromUtf8("↵\n"));
    text.replace(QLatin1Char('\r'), QString::fromUtf8("↵"));
    return text;
}

ChangesLine::ChangesLine(Session& session, MessageBoxes& messages, QWidget* window)
    : QWidget(window), m_session(session), m_messages(messages), m_label(new QLabel(this)),
      m_show(new QPushButton(QString::fromUtf8("&Что изменится…"), this)) {
    setObjectName(QStringLiteral("changes"));
    setGeometry(kLineRect);
    m_label->setObjectName(QStringLiteral("changes.line"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setGeometry(0, 0, kLineRect.width() - kButtonWidth - 8, kLineRect.height());
    m_show->setObjectName(QStringLiteral("changes.show"));
    m_show->setGeometry(kLineRect.width() - kButtonWidth, 8, kButtonWidth, 25);
    // Tab walks the controls of the table alone; Alt+Ч reaches this button.
    m_show->setFocusPolicy(Qt::ClickFocus);
    m_show->setToolTip(
        tipHtml("Какие настройки изменены и как изменится файл vyxConfig.xml при сохранении"));
    m_show->setToolTipDuration(kTipDurationMs);
    connect(m_show, &QPushButton::clicked, this, &ChangesLine::openDialog);
    update();
}

QString ChangesLine::text() const {
    return m_label->text();
}

void ChangesLine::update() {
    const std::size_t count = m_session.pendingCount();
    QString text = count == 0 ? QString::fromUtf8("Изменений нет")
                              : QString::fromUtf8("Не сохранено изменений: %1").arg(count);
    const std::vector<std::size_t>& dropped = m_session.droppedChanges();
    if (!dropped.empty()) {
        QStringList names;
        for (const std::size_t s : dropped) {
            names << quoted(settingLabel(s));
        }
        text = QString::fromUtf8("Другая программа изменила файл, изменение отменено: %1. %2")
                   .arg(names.join(QStringLiteral(", ")), text);
    }
    m_label->setText(text);
    m_label->setToolTip(tipHtml(toBytes(text)));
}

void ChangesLine::saved() {
    m_label->setText(QString::fromUtf8("Изменений нет"));
    m_label->setToolTip({});
}

void ChangesLine::openDialog() {
    ChangesDialog dialog(m_session, m_messages, window());
    dialog.exec();
    if (dialog.restored()) {
        emit restored();
    }
}

ChangesDialog::ChangesDialog(Session& session, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session), m_messages(messages) {
    setObjectName(QStringLiteral("changesDialog"));
    setWindowTitle(QString::fromUtf8("Что изменится при сохранении"));
    setModal(true);
    if (parent != nullptr) {
        setPalette(parent->palette());
        setFont(parent->font());
    }
    setAutoFillBackground(true);
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    auto* listCaption = new QLabel(QString::fromUtf8("Изменённые настройки:"), this);
    layout->addWidget(listCaption);

    auto* list = new QTableWidget(0, 3, this);
    list->setObjectName(QStringLiteral("changes.list"));
    list->setHorizontalHeaderLabels({QString::fromUtf8("Настройка"), QString::fromUtf8("В файле"),
                                     QString::fromUtf8("Будет записано")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (!session.pending(s)) {
            continue;
        }
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(settingLabel(s)));
        list->setItem(row, 1, new QTableWidgetItem(fromBytes(session.fileValue(s).value_or(""))));
        list->setItem(row, 2, new QTableWidgetItem(fromBytes(session.value(s))));
    }
    list->resizeColumnToContents(1);
    list->resizeColumnToContents(2);
    if (list->rowCount() == 0) {
        listCaption->setText(QString::fromUtf8("Изменённых настроек нет."));
        list->hide();
    }
    layout->addWidget(list, 1);

    layout->addWidget(new QLabel(
        QString::fromUtf8("Файл vyxConfig.xml при сохранении (строки «-» уйдут, «+» появятся; "
                          "↵ — конец строки CR LF):"),
        this));
    auto* diff = new QPlainTextEdit(this);
    diff->setObjectName(QStringLiteral("changes.diff"));
    diff->setReadOnly(true);
    diff->setLineWrapMode(QPlainTextEdit::NoWrap);
    // DejaVu Sans Mono has the ↵ that marks a CR.
    QFont fixed(QStringLiteral("DejaVu Sans Mono"), 9);
    fixed.setStyleHint(QFont::Monospace);
    diff->setFont(fixed);
    diff->setTabStopDistance(4 * QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')));
    std::string text;
    const FileStatus status = saveDiff(session, "после сохранения", text);
    diff->setPlainText(!status.ok() ? saveFailureText(status)
                       : text.empty() ? QString::fromUtf8("Сохранение не изменит файл.")
                                      : diffForDisplay(text));
    layout->addWidget(diff, 2);

    auto* buttons = new QHBoxLayout;
    auto* restore =
        new QPushButton(QString::fromUtf8("Вернуть файл до последнего сохранения"), this);
    restore->setObjectName(QStringLiteral("changes.restore"));
    restore->setAutoDefault(false);
    const BackupStore* backups = session.backups();
    std::vector<Backup> kept;
    const FileStatus listed =
        backups != nullptr ? backups->list(session.path(), kept) : FileStatus{};
    const bool any = !kept.empty();
    restore->setEnabled(any);
    restore->setToolTip(tipHtml(any           ? "Положить на место файла его копию, сохранённую перед "
                                                "последним сохранением"
                                : listed.ok() ? "Резервных копий этого файла нет"
                                              : "Папку резервных копий не удалось прочитать"));
    connect(restore, &QPushButton::clicked, this, &ChangesDialog::restore);
    auto* close = new QPushButton(QString::fromUtf8("Закрыть"), this);
    close->setObjectName(QStringLiteral("changes.close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(restore);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void ChangesDialog::restore() {
    const BackupStore* backups = m_session.backups();
    const std::vector<Backup> kept =
        backups != nullptr ? backups->list(m_session.path()) : std::vector<Backup>();
    if (kept.empty()) {
        return;
    }
    const QString question =
        QString::fromUtf8("Вернуть файл vyxConfig.xml к копии от %1, сделанной перед последним "
                          "сохранением?\nТекущий файл тоже останется в резервных копиях.")
            .arg(fromBytes(kept.front().time));
    if (!m_messages.ask(this, QString::fromUtf8("Вернуть файл"), question)) {
        return;
    }
    const FileStatus status = restoreBackup(m_session.path(), kept.front(), backups);
    if (!status.ok()) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), restoreFailureText(status));
        return;
    }
    m_restored = true;
    accept();
}

} // namespace vyx::ui
