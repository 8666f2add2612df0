/*
 * Shows how many settings wait to be saved and, in a modal dialog, which ones they are and how
 * saving would change the file. The line in the window reads the session and opens the dialog in a
 * loop; the dialog fills a table and a coloured unified diff from the same session. Restoring a
 * backup and importing run inside the dialog and set a flag, while a reset is merely recorded; the
 * line emits its signals for both once the dialog has ended. The free functions turn settings,
 * values and diff lines into display text and colour spans.
 */
#include "ui/changes.hpp"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bindings/list_binding.hpp"
#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "core/backups.hpp"
#include "core/colour.hpp"
#include "core/defaults.hpp"
#include "core/diff.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "core/settings_text.hpp"
#include "ui/accessible_names.hpp"
#include "ui/control_table.hpp"
#include "ui/language.hpp"
#include "ui/look.hpp"
#include "ui/messages.hpp"

namespace vyx::ui {

namespace {

// Where the line sits: in the free space below the regions, between the
// credit line and «Сохранить».
constexpr QRect kLineRect(145, 456, 470, 42);
// Label, gap and button share the 470 pixels of kLineRect: 352 for the label, 8 between them and
// 110 for the button, which therefore starts at x = 360.
constexpr int kButtonWidth = 110;

// The look of a changed line and of its changed words, on the light palette.
constexpr QRgb kRemovedLine = qRgb(255, 235, 235);
constexpr QRgb kAddedLine = qRgb(230, 255, 230);
constexpr QRgb kRemovedWord = qRgb(255, 170, 170);
constexpr QRgb kAddedWord = qRgb(150, 225, 150);

// A file of settings as `vyx-config export` writes it.
constexpr std::string_view kSettingsFileSuffix = ".vyx.txt";

QString quoted(const QString& text) {
    return QString::fromUtf8("«") + text + QString::fromUtf8("»");
}

// The unit label the window shows after a list, for the kinds that have one
// (the transparency's «%»).
QString unitOf(std::size_t setting) {
    if (kSettings[setting].kind != Kind::Alpha) {
        return {};
    }
    // The bound is row + 1 so that the next row can be read: the unit is the Label row directly
    // after the setting's List row. The space goes in front, so a label «%» gives « %».
    for (std::size_t row = 0; row + 1 < kControls.size(); ++row) {
        if (kControls[row].kind == ControlKind::List && kControls[row].setting.index() == setting &&
            kControls[row + 1].kind == ControlKind::Label) {
            return QLatin1Char(' ') + tableText(kControls[row + 1].text);
        }
    }
    return {};
}

// The colour a swatch shows for a colour setting's value, when it has its prefix.
std::optional<QColor> swatchColour(std::size_t setting, std::optional<std::string_view> value) {
    const SettingSpec& spec = kSettings[setting];
    // The value is tested before it is dereferenced and the prefix before it is cut off. Without a
    // colour, valueItem leaves the cell without an icon.
    if (spec.kind != Kind::Colour || !value || !value->starts_with(spec.prefix)) {
        return std::nullopt;
    }
    // QColor::fromRgb ignores the alpha bits of its argument, so the swatch is opaque whatever the
    // high byte of swatchRgb's result holds.
    return QColor::fromRgb(
        static_cast<QRgb>(swatchRgb(parseHex(value->substr(spec.prefix.size())))));
}

QIcon swatchIcon(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the width and height given to drawRect, so 13
    // by 13 frames the 14 by 14 pixmap exactly; with 14 the right and bottom sides would fall
    // outside it.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

// The returned item has no owner until fill hands it to the table with setItem, which takes
// ownership.
QTableWidgetItem* valueItem(std::size_t setting, std::optional<std::string_view> value) {
    auto* item = new QTableWidgetItem(shownValue(setting, value));
    if (const std::optional<QColor> colour = swatchColour(setting, value)) {
        item->setIcon(swatchIcon(*colour));
    }
    return item;
}

bool isWordCharacter(QChar c) {
    // '_' and '.' join a run, so 0.75 is compared as one word and a single changed digit marks the
    // entire number. A minus sign does not join: -5 is the two words - and 5.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// The words of a diff line after its sign: each run of word characters, and
// every other character alone.
std::vector<QStringView> wordsOf(const QString& line) {
    std::vector<QStringView> words;
    const QStringView text(line);
    // Starting at 1 skips the diff sign, so a removed and an added line with the same text give
    // equal words. The views point into `line`, which must outlive them. An empty line gives no
    // words.
    for (qsizetype at = 1; at < text.size();) {
        qsizetype end = at + 1;
        // text[at] is tested as well, so a character that is not a word character stays alone.
        // `-size=10` gives the words `size`, `=` and `10`.
        while (isWordCharacter(text[at]) && end < text.size() && isWordCharacter(text[end])) {
            ++end;
        }
        words.push_back(text.mid(at, end - at));
        at = end;
    }
    return words;
}

// Beyond this many pairs of words the changed middle of a line is marked whole.
constexpr std::size_t kMaxWordPairs = 1 << 18;

using Words = std::vector<QStringView>;

// Keeps the words of x[head..head + n) and y[head..head + m) that make a
// longest run the two share in order.
void keepCommonRun(const Words& x, const Words& y, std::size_t head, std::size_t n, std::size_t m,
                   std::vector<bool>& keptX, std::vector<bool>& keptY) {
    // common[i][j]: the longest shared run of x[head + i..] and y[head + j..].
    std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
    // The table has one row and one column more than there are words. They stay zero and stand for
    // "nothing left", so the loops can read i + 1 and j + 1 without a bounds test.
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return common[i * (m + 1) + j];
    };
    // Filled from the end backwards, because a cell depends on the cells after it. With x = A B
    // and y = B C, cell (1, 0) becomes 1 for the shared B, and cell (0, 0) takes over max(1, 0) =
    // 1.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = x[head + i] == y[head + j] ? at(i + 1, j + 1) + 1
                                                  : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    // Walks forward along the larger counts. In the example A differs from B and 1 >= 0 skips A;
    // then B is kept on both sides and x is used up, which leaves A and C to be marked. On a tie
    // the word of x is skipped.
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (x[head + i] == y[head + j]) {
            keptX[head + i++] = true;
            keptY[head + j++] = true;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// One span for each run of neighbouring words of `line` that are not kept.
void markUnkept(const QString& line, int lineStart, const Words& words,
                const std::vector<bool>& kept, bool added, std::vector<DiffSpan>& spans) {
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (kept[w]) {
            continue;
        }
        // Both pointers must lie in the same buffer: `words` has to be cut from this very `line`,
        // not from a copy. For `-size=10` the word `10` is at offset 6, so its span is lineStart +
        // 6 with length 2.
        const qsizetype start = words[w].data() - line.constData();
        std::size_t last = w;
        while (last + 1 < words.size() && !kept[last + 1]) {
            ++last;
        }
        const qsizetype end = words[last].data() - line.constData() + words[last].size();
        spans.push_back(
            {lineStart + static_cast<int>(start), static_cast<int>(end - start), added});
        // Continues after the run just covered; without the jump each later word of the run would
        // get an overlapping span of its own.
        w = last;
    }
}

// Marks the words of a removed line `a` and its added line `b` (starting at
// `aStart`, `bStart` in the text) that are not in a longest run of words the
// two share in order; neighbouring marked words make one span.
void markChangedWords(const QString& a, int aStart, const QString& b, int bStart,
                      std::vector<DiffSpan>& spans) {
    const Words x = wordsOf(a);
    const Words y = wordsOf(b);
    std::size_t head = 0;
    while (head < x.size() && head < y.size() && x[head] == y[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // The bounds keep the tail from reaching into the head. For `a a` against `a a a` the head is
    // 2, nothing of x remains, the tail stays 0, and the third `a` of y is what gets marked.
    while (tail < x.size() - head && tail < y.size() - head &&
           x[x.size() - 1 - tail] == y[y.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t n = x.size() - head - tail;
    const std::size_t m = y.size() - head - tail;
    // Words of the common head and tail count as kept from the start. The middle is cleared next,
    // and keepCommonRun may set parts of it back to kept; what is still false afterwards gets
    // marked.
    std::vector<bool> keptX(x.size(), true);
    std::vector<bool> keptY(y.size(), true);
    for (std::size_t i = 0; i < n; ++i) {
        keptX[head + i] = false;
    }
    for (std::size_t j = 0; j < m; ++j) {
        keptY[head + j] = false;
    }
    // The table grows with n * m, so above 262144 pairs, say 600 by 500 words, it is not built and
    // both middles stay marked whole. When one middle is empty there is nothing to pair, and the
    // other is marked in full.
    if (n > 0 && m > 0 && n * m <= kMaxWordPairs) {
        keepCommonRun(x, y, head, n, m, keptX, keptY);
    }
    markUnkept(a, aStart, x, keptX, false, spans);
    markUnkept(b, bStart, y, keptY, true, spans);
}

// What is wrong with a line of an imported file, in words.
QString importError(const SettingsTextResult& r, const QString& file) {
    // The file name is filled in last here, and the two-argument arg() calls below replace both
    // places in one pass, so a file name that contains %1 or %2 is shown as it is.
    const QString at =
        QCoreApplication::translate("Changes", "Строка %1 файла %2").arg(r.line).arg(file);
    const QString key = quoted(fromBytes(escapedValue(r.key)));
    switch (r.error) {
    case SettingsTextError::NotKeyValue:
        return QCoreApplication::translate("Changes", "%1 — не «настройка=значение»: %2.")
            .arg(at, key);
    case SettingsTextError::UnknownKey:
        return QCoreApplication::translate("Changes", "%1: настройки %2 нет.").arg(at, key);
    case SettingsTextError::BadEscape:
        return QCoreApplication::translate(
                   "Changes", "%1: в значении %2 стоит «\\», который не начинает ни одно из "
                              "\\\\, \\n, \\r, \\t, \\xHH.")
            .arg(at, key);
    case SettingsTextError::RefusedValue:
        return QCoreApplication::translate("Changes", "%1: значение %2 нельзя записать в файл: %3.")
            .arg(at, key, unsafeCharactersText());
    case SettingsTextError::None:
        break;
    }
    return {};
}

} // namespace

QString settingLabel(std::size_t setting) {
    QString section;
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        if (spec.kind == ControlKind::Caption) {
            // The latest caption passed is the section of the rows that follow, so this relies on
            // the table listing a caption before its controls.
            section = tableText(spec.text).trimmed();
        }
        if (spec.setting.empty() || spec.setting.index() != setting) {
            continue;
        }
        QString text = tableText(spec.text);
        if (spec.kind == ControlKind::List) {
            // A list's name is the label beside it, the one with its hint.
            for (const std::size_t near : {row + 1, row - 1}) {
                // For row 0, row - 1 wraps round to the largest size_t, and the bound rejects it
                // before the table is indexed. The row after the list is tried first; if neither
                // neighbour matches, the list's own text is used.
                if (near < kControls.size() && kControls[near].kind == ControlKind::Label &&
                    kControls[near].hint == spec.hint) {
                    text = tableText(kControls[near].text);
                    break;
                }
            }
        } else if (spec.kind != ControlKind::CheckBox && spec.kind != ControlKind::ColourButton) {
            // Other kinds of row tied to the setting do not name it, so the search goes on. If no
            // row names it, the setting's key is returned.
            continue;
        }
        text = text.trimmed();
        return section.isEmpty() ? text : section + QStringLiteral(": ") + text;
    }
    return fromBytes(kSettings[setting].key);
}

QString diffForDisplay(std::string_view diff) {
    QString text = fromBytes(diff);
    // The line feed stays after the mark, so the number of lines does not change. A lone CR
    // becomes a mark without a break: `a\rb` is shown as `a↵b` on one line, behind a single diff
    // sign.
    text.replace(QStringLiteral("\r\n"), QString::fromUtf8("↵\n"));
    text.replace(QLatin1Char('\r'), QString::fromUtf8("↵"));
    return text;
}

QString shownValue(std::size_t setting, std::optional<std::string_view> value) {
    if (!value) {
        return QCoreApplication::translate("Changes", "нет в файле");
    }
    const QString raw = fromBytes(*value);
    QString shown;
    switch (kSettings[setting].kind) {
    case Kind::Boolean:
        shown = shownChecked(*value) ? QCoreApplication::translate("Changes", "включено")
                                     : QCoreApplication::translate("Changes", "выключено");
        break;
    case Kind::Colour:
        shown = raw;
        break;
    case Kind::Alpha:
    case Kind::Number:
    case Kind::Word:
    case Kind::Image:
        shown = ListBinding::shownText(setting, *value) + unitOf(setting);
        break;
    }
    // The raw text appears in brackets whenever the display text differs from it, so what the file
    // holds can be read in every case. A colour has its raw text as display text and is therefore
    // shown once.
    return shown == raw ? shown : QStringLiteral("%1 (%2)").arg(shown, raw);
}

// Each run of removed lines is paired with the run of added lines after it,
// line by line; the text common to the start and to the end of a pair is
// left unmarked.
std::vector<DiffSpan> changedSpans(const QString& diff) {
    const QStringList lines = diff.split(QLatin1Char('\n'));
    std::vector<int> starts;
    int at = 0;
    for (const QString& line : lines) {
        // The extra 1 is for the line feed that split() removed. `-a` and `+b` thus start at 0 and
        // 3, which are also their cursor positions in the text document, where a block break takes
        // one position.
        starts.push_back(at);
        at += static_cast<int>(line.size()) + 1;
    }
    const auto is = [&lines](qsizetype i, char sign) {
        const QString& line = lines[i];
        // `--- ` and `+++ ` begin the file header of a unified diff. Without this test the two
        // header lines would be paired as a changed line and their file names marked.
        return line.startsWith(QLatin1Char(sign)) &&
               !line.startsWith(QString(3, QLatin1Char(sign)) + QLatin1Char(' '));
    };
    std::vector<DiffSpan> spans;
    for (qsizetype i = 0; i < lines.size();) {
        if (!is(i, '-')) {
            ++i;
            continue;
        }
        qsizetype removedEnd = i;
        while (removedEnd < lines.size() && is(removedEnd, '-')) {
            ++removedEnd;
        }
        qsizetype addedEnd = removedEnd;
        while (addedEnd < lines.size() && is(addedEnd, '+')) {
            ++addedEnd;
        }
        // Pairs last as long as both runs do. With two removed and three added lines, k takes 0
        // and 1, and the third added line gets no spans, just the line colour that fill gives it.
        for (qsizetype k = 0; k < removedEnd - i && removedEnd + k < addedEnd; ++k) {
            markChangedWords(lines[i + k], starts[static_cast<std::size_t>(i + k)],
                             lines[removedEnd + k],
                             starts[static_cast<std::size_t>(removedEnd + k)], spans);
        }
        // This moves forward in any case, since removedEnd is already past i. With no added lines
        // after the run, addedEnd equals removedEnd and nothing was paired.
        i = addedEnd;
    }
    return spans;
}

ChangesLine::ChangesLine(Session& session, MessageBoxes& messages, FileChooser& chooser,
                         QWidget* window)
    : QWidget(window), m_session(session), m_messages(messages), m_chooser(chooser),
      m_label(new QLabel(this)),
      m_show(new QPushButton(QCoreApplication::translate("Changes", "&Что изменится…"), this)) {
    setObjectName(QStringLiteral("changes"));
    setGeometry(kLineRect);
    m_label->setObjectName(QStringLiteral("changes.line"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setGeometry(0, 0, kLineRect.width() - kButtonWidth - 8, kLineRect.height());
    m_show->setObjectName(QStringLiteral("changes.show"));
    m_show->setGeometry(kLineRect.width() - kButtonWidth, 8, kButtonWidth, 25);
    // After the controls of the table in the Tab order. Alt+Ч is its
    // mnemonic in a Russian layout; Ctrl+D works in every layout.
    m_show->setFocusPolicy(Qt::StrongFocus);
    // The shortcut belongs to the window, so it works while another control has the focus. It
    // clicks the button instead of calling openDialog, so both ways take the same path.
    auto* shortcut = new QShortcut(QKeySequence(kChangesKey), window);
    connect(shortcut, &QShortcut::activated, m_show, &QPushButton::click);
    setHint(m_show, QCoreApplication::translate(
                        "Changes", "Какие настройки изменены и как изменится файл vyxConfig.xml "
                                   "при сохранении, экспорт и импорт настроек (Ctrl+D)"));
    connect(m_show, &QPushButton::clicked, this, &ChangesLine::openDialog);
    update();
}

QString ChangesLine::text() const {
    return m_label->text();
}

// Hides QWidget::update(), which is not virtual: called through a ChangesLine this sets the text
// again from the session, called through a QWidget pointer it merely schedules a repaint.
void ChangesLine::update() {
    const std::size_t count = m_session.pendingCount();
    QString text =
        count == 0
            ? QCoreApplication::translate("Changes", "Изменений нет")
            : QCoreApplication::translate("Changes", "Не сохранено изменений: %1").arg(count);
    const std::vector<std::size_t>& dropped = m_session.droppedChanges();
    if (!dropped.empty()) {
        QStringList names;
        for (const std::size_t s : dropped) {
            names << quoted(settingLabel(s));
        }
        // The notice goes before the count, as in «…изменение отменено: «A», «B». Не сохранено
        // изменений: 2». Both parts are filled in by one arg() call, so a percent sign in a label
        // is not taken for a place to fill.
        text = QCoreApplication::translate(
                   "Changes", "Другая программа изменила файл, изменение отменено: %1. %2")
                   .arg(names.join(QStringLiteral(", ")), text);
    }
    m_label->setText(text);
    // The label has a fixed size of 352 by 42 pixels, and a long list of dropped changes may not
    // fit; the hint repeats the full text.
    setHint(m_label, text);
}

void ChangesLine::saved() {
    // Sets the "no changes" text without asking the session, so the caller must know that nothing
    // is pending. It also clears any notice about dropped changes, which update() would build
    // again from droppedChanges().
    m_label->setText(QCoreApplication::translate("Changes", "Изменений нет"));
    setHint(m_label, QString());
}

void ChangesLine::openDialog() {
    // After a reset the loop opens a new dialog, built from the session as the directly connected
    // slots of resetAll() left it. Closing the dialog or restoring a backup ends the loop.
    for (bool again = true; again;) {
        ChangesDialog dialog(m_session, m_messages, m_chooser, window());
        dialog.exec();
        // The flags are read rather than the result of exec(), because an import leaves the dialog
        // open and it may then be closed with reject(). After an import followed by a reset both
        // signals go out, restored() first.
        if (dialog.restored()) {
            emit restored();
        }
        again = dialog.resetAsked();
        if (again) {
            emit resetAll();
        }
    }
}

ChangesDialog::ChangesDialog(Session& session, MessageBoxes& messages, FileChooser& chooser,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session), m_messages(messages), m_chooser(chooser) {
    setObjectName(QStringLiteral("changesDialog"));
    setWindowTitle(QCoreApplication::translate("Changes", "Что изменится при сохранении"));
    setModal(true);
    // A dialog is a window of its own, and Qt does not by default pass a parent's palette and font
    // on to child windows, so they are copied.
    if (parent != nullptr) {
        setPalette(parent->palette());
        setFont(parent->font());
    }
    setAutoFillBackground(true);
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    addList(*layout);
    addDiff(*layout);
    layout->addLayout(buttonRow());
    // Must come last: it writes to the caption, the table and the diff view, which addList and
    // addDiff create.
    fill();
}

// The settings that change: name, value in the file, value to be written.
void ChangesDialog::addList(QVBoxLayout& layout) {
    m_listCaption = new QLabel(this);
    layout.addWidget(m_listCaption);

    m_list = new QTableWidget(0, 3, this);
    m_list->setObjectName(QStringLiteral("changes.list"));
    m_list->setHorizontalHeaderLabels({QCoreApplication::translate("Changes", "Настройка"),
                                       QCoreApplication::translate("Changes", "В файле"),
                                       QCoreApplication::translate("Changes", "Будет записано")});
    // The table is for reading: no editing, no selection and no focus, so the Tab key passes over
    // it.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->verticalHeader()->hide();
    // The name column takes the width that the two value columns leave; fill fits those two to
    // their contents.
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout.addWidget(m_list, 1);
}

// The file as the save will write it, as a unified diff against the file now.
void ChangesDialog::addDiff(QVBoxLayout& layout) {
    layout.addWidget(new QLabel(
        QCoreApplication::translate(
            "Changes", "Файл vyxConfig.xml при сохранении (строки «-» уйдут, «+» появятся; "
                       "↵ — конец строки CR LF):"),
        this));
    m_diff = new QPlainTextEdit(this);
    m_diff->setObjectName(QStringLiteral("changes.diff"));
    m_diff->setReadOnly(true);
    // Without wrapping, a diff line is one line on screen. fill depends on that when it selects
    // the line under the cursor, and showFirstChange when it scrolls sideways.
    m_diff->setLineWrapMode(QPlainTextEdit::NoWrap);
    // DejaVu Sans Mono has the ↵ that marks a CR.
    QFont fixed(QStringLiteral("DejaVu Sans Mono"), 9);
    fixed.setStyleHint(QFont::Monospace);
    m_diff->setFont(fixed);
    m_diff->setTabStopDistance(4 * QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')));
    layout.addWidget(m_diff, 2);
}

QPushButton* ChangesDialog::restoreButton() {
    auto* restore = new QPushButton(
        QCoreApplication::translate("Changes", "Вернуть файл до последнего сохранения"), this);
    restore->setObjectName(QStringLiteral("changes.restore"));
    restore->setAutoDefault(false);
    const BackupStore* backups = m_session.backups();
    std::vector<Backup> kept;
    const FileStatus listed =
        backups != nullptr ? backups->list(m_session.path(), kept) : FileStatus{};
    const bool any = !kept.empty();
    // Whether copies were found decides this, not the status of the listing. The status serves the
    // hint, which tells an empty backup folder from one that could not be read.
    restore->setEnabled(any);
    setHint(
        restore,
        any ? QCoreApplication::translate("Changes", "Положить на место файла его копию, "
                                                     "сохранённую перед последним сохранением")
        : listed.ok()
            ? QCoreApplication::translate("Changes", "Резервных копий этого файла нет")
            : QCoreApplication::translate("Changes", "Папку резервных копий не удалось прочитать"));
    connect(restore, &QPushButton::clicked, this, &ChangesDialog::restore);
    return restore;
}

QPushButton* ChangesDialog::resetButton() {
    auto* reset = new QPushButton(
        QCoreApplication::translate("Changes", "Сбросить всё к значениям по умолчанию…"), this);
    reset->setObjectName(QStringLiteral("changes.reset"));
    reset->setAutoDefault(false);
    // Enabled when a reset would change at least one setting; askReset counts again when the
    // button is pressed.
    reset->setEnabled(!changedByReset(m_session).empty());
    setHint(reset, QCoreApplication::translate(
                       "Changes", "Значения файла vyxConfig.xml, который поставляется с модом; "
                                  "файл изменится только при сохранении"));
    connect(reset, &QPushButton::clicked, this, &ChangesDialog::askReset);
    return reset;
}

// Restore, reset, export and import, close; made in this order, which is their
// order for the Tab key.
QHBoxLayout* ChangesDialog::buttonRow() {
    QPushButton* restore = restoreButton();
    QPushButton* reset = resetButton();
    auto* buttons = new QHBoxLayout;
    // Settings to keep or share, as lines of `vyx-config export`.
    struct FileButton {
        const char* name;
        const char* text;
        const char* hint;
        QKeyCombination key;
        void (ChangesDialog::*act)();
    };
    // QT_TRANSLATE_NOOP merely marks the strings for the translation tools. They are looked up
    // when the loop below calls translate() with the same context, "Changes".
    const FileButton fileButtons[] = {
        {"changes.export", QT_TRANSLATE_NOOP("Changes", "Экспорт…"),
         QT_TRANSLATE_NOOP("Changes",
                           "Записать настройки, как их показывает окно, в файл *.vyx.txt (Ctrl+E)"),
         Qt::CTRL | Qt::Key_E, &ChangesDialog::exportSettings},
        {"changes.import", QT_TRANSLATE_NOOP("Changes", "Импорт…"),
         QT_TRANSLATE_NOOP("Changes", "Взять настройки из файла *.vyx.txt; они станут "
                                      "несохранёнными изменениями (Ctrl+O)"),
         Qt::CTRL | Qt::Key_O, &ChangesDialog::importSettings},
    };
    for (const FileButton& b : fileButtons) {
        auto* button = new QPushButton(QCoreApplication::translate("Changes", b.text), this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setAutoDefault(false);
        button->setShortcut(QKeySequence(b.key));
        setHint(button, QCoreApplication::translate("Changes", b.hint));
        connect(button, &QPushButton::clicked, this, b.act);
        buttons->addWidget(button);
    }
    auto* close = new QPushButton(QCoreApplication::translate("Changes", "Закрыть"), this);
    close->setObjectName(QStringLiteral("changes.close"));
    // Close is the default button and the others have autoDefault switched off, so Enter closes
    // the dialog and does not start a restore, a reset or a file operation.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The order on screen differs from the order of creation: export and import come first, then
    // restore and reset, and close at the far right behind the stretch.
    buttons->addWidget(restore);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(close);
    return buttons;
}

void ChangesDialog::fill() {
    // importSettings calls this again on an open dialog, so the old rows are removed first.
    m_list->setRowCount(0);
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (!m_session.pending(s)) {
            continue;
        }
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        m_list->setItem(row, 0, new QTableWidgetItem(settingLabel(s)));
        m_list->setItem(row, 1, valueItem(s, m_session.fileValue(s)));
        m_list->setItem(row, 2, valueItem(s, m_session.value(s)));
    }
    m_list->resizeColumnToContents(1);
    m_list->resizeColumnToContents(2);
    const bool none = m_list->rowCount() == 0;
    m_listCaption->setText(none ? QCoreApplication::translate("Changes", "Изменённых настроек нет.")
                                : QCoreApplication::translate("Changes", "Изменённые настройки:"));
    m_list->setVisible(!none);

    std::string text;
    const FileStatus status = saveDiff(
        m_session, toBytes(QCoreApplication::translate("Changes", "после сохранения")), text);
    // The view shows one of three things: why the diff could not be made, a sentence saying that
    // saving changes nothing, or the diff itself.
    m_diff->setPlainText(!status.ok() ? saveFailureText(status)
                         : text.empty()
                             ? QCoreApplication::translate("Changes", "Сохранение не изменит файл.")
                             : diffForDisplay(text));
    // The first two are sentences, not a diff, and must not go through the colouring below.
    if (!status.ok() || text.empty()) {
        return;
    }
    QTextDocument* document = m_diff->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const bool removed = line.startsWith(QLatin1Char('-')) && !line.startsWith(u"--- ");
        const bool added = line.startsWith(QLatin1Char('+')) && !line.startsWith(u"+++ ");
        if (removed || added) {
            QTextCursor cursor(block);
            // With wrapping off this selects the entire block. The tint lies behind the text of
            // the line and not behind the empty space to its right.
            cursor.select(QTextCursor::LineUnderCursor);
            QTextCharFormat format;
            format.setBackground(QColor::fromRgb(removed ? kRemovedLine : kAddedLine));
            cursor.mergeCharFormat(format);
        }
    }
    // Has to follow the line colours: merging replaces the background, so the stronger word colour
    // wins inside a span. In the opposite order the line tint would wipe out the word marks.
    for (const DiffSpan& span : changedSpans(m_diff->toPlainText())) {
        QTextCursor cursor(document);
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setBackground(QColor::fromRgb(span.added ? kAddedWord : kRemovedWord));
        cursor.mergeCharFormat(format);
    }
}

// The first changed words in view, with as much of their line before them
// as the width leaves.
void ChangesDialog::showFirstChange() {
    const std::vector<DiffSpan> spans = changedSpans(m_diff->toPlainText());
    if (spans.empty()) {
        return;
    }
    QTextCursor cursor(m_diff->document());
    cursor.setPosition(spans.front().start);
    // Moves the view's own cursor, so that ensureCursorVisible scrolls to the changed line. The
    // later setPosition call on the local `cursor` does not move it.
    m_diff->setTextCursor(cursor);
    m_diff->ensureCursorVisible();
    QScrollBar* across = m_diff->horizontalScrollBar();
    // cursorRect() counts from the visible edge, so adding the scroll value gives a position in
    // the full line. Reading it after ensureCursorVisible matters, because that call may itself
    // have scrolled.
    const int left = m_diff->cursorRect(cursor).left() + across->value();
    cursor.setPosition(spans.front().start + spans.front().length);
    const int right = m_diff->cursorRect(cursor).right() + across->value();
    const int margin = 4 * m_diff->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // With width 800, margin 28 and a change from 1000 to 1040, min(268, 972) scrolls to 268 and
    // leaves the change near the right edge with its context before it. A change from 1000 to 2000
    // does not fit: min(1228, 972) puts its start near the left edge. One from 100 to 140 gives a
    // negative number, raised to 0.
    across->setValue(
        std::max(0, std::min(right + margin - m_diff->viewport()->width(), left - margin)));
}

void ChangesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll position depends on the viewport's width, which the layout settles by the time
    // the dialog is shown, so the constructor would be too early.
    showFirstChange();
}

void ChangesDialog::askReset() {
    const std::size_t count = changedByReset(m_session).size();
    // The noun after the count in the form the window's language wants:
    // Russian has three (1, 21: one; 2 to 4, 22: few; else many), English two.
    const std::size_t tens = count % 100;
    // The last two digits set the teens apart: 11 and 111 end in 1 but have tens / 10 == 1 and
    // take the "many" form, while 21 and 121 take "one". In English `few` stays false, which
    // leaves two forms.
    const bool one =
        currentLanguage() == Language::English ? count == 1 : tens / 10 != 1 && count % 10 == 1;
    const bool few = currentLanguage() == Language::Russian && tens / 10 != 1 && count % 10 >= 2 &&
                     count % 10 <= 4;
    const char* noun = one   ? QT_TRANSLATE_NOOP("Changes", "настройку")
                       : few ? QT_TRANSLATE_NOOP("Changes", "настройки")
                             : QT_TRANSLATE_NOOP("Changes", "настроек");
    const QString question =
        QCoreApplication::translate(
            "Changes", "Сбросить %1 %2 к значениям по умолчанию?\nЭто значения файла "
                       "vyxConfig.xml, который поставляется с модом. Файл изменится только при "
                       "сохранении, а Ctrl+Z вернёт прежние значения.")
            .arg(count)
            .arg(QCoreApplication::translate("Changes", noun));
    if (count == 0 ||
        !m_messages.ask(this, QCoreApplication::translate("Changes", "Значения по умолчанию"),
                        question)) {
        return;
    }
    // Nothing is reset here. openDialog reads the flag after exec() returns, emits resetAll() and
    // opens a new dialog.
    m_resetAsked = true;
    accept();
}

void ChangesDialog::restore() {
    const BackupStore* backups = m_session.backups();
    // The copies are listed again, since the folder may have changed after the button was made.
    // Past the check below `backups` is not null, because a missing store gives an empty list.
    const std::vector<Backup> kept =
        backups != nullptr ? backups->list(m_session.path()) : std::vector<Backup>();
    if (kept.empty()) {
        return;
    }
    const QString question =
        QCoreApplication::translate(
            "Changes", "Вернуть файл vyxConfig.xml к копии от %1, сделанной перед последним "
                       "сохранением?\nТекущий файл тоже останется в резервных копиях.")
            .arg(fromBytes(kept.front().time));
    if (!m_messages.ask(this, QCoreApplication::translate("Changes", "Вернуть файл"), question)) {
        return;
    }
    // The same copy whose time the question named is put back. On failure the dialog stays open
    // with m_restored unchanged.
    const FileStatus status = restoreBackup(m_session.path(), kept.front(), backups);
    if (!status.ok()) {
        m_messages.show(this, MessageIcon::Error, errorCaption(), restoreFailureText(status));
        return;
    }
    m_restored = true;
    accept();
}

namespace {

QString settingsFileFilter() {
    return QCoreApplication::translate("Changes", "Настройки VYX (*%1)")
        .arg(fromBytes(kSettingsFileSuffix));
}

QString configFolder(const Session& session) {
    return QFileInfo(fromBytes(session.path())).absolutePath();
}

} // namespace

void ChangesDialog::exportSettings() {
    const QString suggested =
        configFolder(m_session) + QStringLiteral("/vyx") + fromBytes(kSettingsFileSuffix);
    const std::optional<QString> chosen =
        m_chooser.chooseToWrite(this, QCoreApplication::translate("Changes", "Экспорт настроек"),
                                suggested, settingsFileFilter());
    if (!chosen) {
        return;
    }
    // Compared after the choice and before any writing, since the chooser starts in the folder of
    // vyxConfig.xml and the user may pick that very file. A refusal ends the export; the chooser
    // does not open again.
    if (isSameFile(toBytes(*chosen), m_session.path())) {
        m_messages.show(this, MessageIcon::Error, errorCaption(),
                        QCoreApplication::translate("Changes",
                                                    "Настройки нельзя записать поверх самого файла "
                                                    "vyxConfig.xml: выберите другой файл."));
        return;
    }
    const FileStatus status = writeSettingsFile(toBytes(*chosen), settingsText(m_session));
    if (!status.ok()) {
        m_messages.show(
            this, MessageIcon::Error, errorCaption(),
            QCoreApplication::translate("Changes", "Не удалось записать настройки в файл %1: %2.")
                .arg(*chosen, failureReason(status)));
    }
}

// Every line is checked before any value is taken: a bad line changes nothing.
void ChangesDialog::importSettings() {
    const std::optional<QString> chosen =
        m_chooser.choose(this, QCoreApplication::translate("Changes", "Импорт настроек"),
                         configFolder(m_session) + QLatin1Char('/'), settingsFileFilter());
    if (!chosen) {
        return;
    }
    const QString caption = QCoreApplication::translate("Changes", "Импорт настроек");
    std::string text;
    if (const FileStatus read = readDocumentText(toBytes(*chosen), text); !read.ok()) {
        m_messages.show(this, MessageIcon::Error, caption,
                        QCoreApplication::translate("Changes", "Не удалось прочитать файл %1: %2.")
                            .arg(*chosen, failureReason(read)));
        return;
    }
    const QString name = QFileInfo(*chosen).fileName();
    const bool tooLong = text.size() > kMaxSettingsTextSize;
    // Text above the size limit is not parsed at all. `parsed` is then an empty result that says
    // nothing about the file, so the message below has to test tooLong first.
    const SettingsTextResult parsed = tooLong ? SettingsTextResult{} : parseSettingsText(text);
    if (tooLong || !parsed.ok() || parsed.values.empty()) {
        const QString why =
            tooLong ? QCoreApplication::translate("Changes",
                                                  "Файл %1 слишком велик для списка настроек.")
                          .arg(name)
            : parsed.ok() ? QCoreApplication::translate(
                                "Changes", "В файле %1 нет строк «настройка=значение».")
                                .arg(name)
                          : importError(parsed, name);
        m_messages.show(this, MessageIcon::Error, caption,
                        why + QCoreApplication::translate("Changes", "\nНичего не изменено."));
        return;
    }
    QStringList absent;
    for (const SettingsTextValue& v : parsed.values) {
        // The value is set even when the file has no place for the setting; such settings are
        // gathered by label and named in one warning at the end.
        m_session.setValue(v.setting, v.value);
        if (!m_session.captured(kSettings[v.setting].line)) {
            absent << quoted(settingLabel(v.setting));
        }
    }
    absent.removeDuplicates();
    // The dialog stays open, so this flag is what makes openDialog emit restored() later, however
    // the dialog is closed.
    m_restored = true;
    fill();
    // fill has replaced the diff text, so the view has to be scrolled to the first change again;
    // showEvent does not run for a dialog already on screen.
    showFirstChange();
    if (!absent.isEmpty()) {
        m_messages.show(this, MessageIcon::Warning, caption,
                        QCoreApplication::translate(
                            "Changes", "Этих настроек нет в файле vyxConfig.xml, они не будут "
                                       "записаны: %1.")
                            .arg(absent.join(QStringLiteral(", "))));
    }
}

} // namespace vyx::ui
