/*
 * Builds the dialog with its widgets all in place and the search-dependent ones hidden, so
 * searching() and found() mostly switch visibility and fill the list. The buttons and an activated
 * row all go through finish(), which stores the choice and the picked path before it ends the
 * dialog; the caller reads choice() and picked() afterwards. Closing with Escape or the window
 * frame bypasses finish() and leaves the initial choice, Ok.
 */
#include "ui/missing_file.hpp"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "bindings/text.hpp"
#include "ui/messages.hpp"

namespace vyx::ui {

namespace {

constexpr int kListWidth = 640;
constexpr int kListRows = 6;

} // namespace

// Integer division drops what is below a millisecond: 90'000'000'000 ns gives 90'000 ms, that is
// 00:01 UTC on 01.01.1970, which is then shifted to local time.
QString modifiedText(std::int64_t nanosecondsSince1970) {
    return QDateTime::fromMSecsSinceEpoch(nanosecondsSince1970 / 1'000'000)
        .toLocalTime()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

MissingFileBox::MissingFileBox(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent), m_searching(new QLabel(searchingText(), this)),
      m_foundLine(new QLabel(foundFilesText(), this)), m_files(new QTreeWidget(this)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("missing"));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("missing.text"));
    // Plain text keeps characters such as < or & in a folder name from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* line : {m_searching, m_foundLine}) {
        line->setTextFormat(Qt::PlainText);
        line->hide();
    }
    m_searching->setObjectName(QStringLiteral("missing.searching"));
    m_foundLine->setObjectName(QStringLiteral("missing.foundLine"));

    m_files->setObjectName(QStringLiteral("missing.files"));
    m_files->setColumnCount(2);
    m_files->setHeaderLabels({QCoreApplication::translate("MissingFile", "Файл"),
                              QCoreApplication::translate("MissingFile", "Изменён")});
    m_files->setRootIsDecorated(false);
    m_files->setUniformRowHeights(true);
    m_files->setTextElideMode(Qt::ElideMiddle); // the folder shortened, the name kept
    // A stretching last section would give the spare width to the date column; it has to go to the
    // paths.
    m_files->header()->setStretchLastSection(false);
    m_files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_files->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_files->setMinimumWidth(kListWidth);
    // Two line heights beyond the rows leave room for the header and frame: a font 16 pixels high
    // gives 16 * 8 = 128.
    m_files->setMinimumHeight(m_files->fontMetrics().height() * (kListRows + 2));
    m_files->hide();

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(openFileButton(), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("missing.open"));
    m_open->hide();
    QPushButton* choose = buttons->addButton(chooseFileButton(), QDialogButtonBox::ActionRole);
    choose->setObjectName(QStringLiteral("missing.choose"));
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("missing.ok"));
    // The default button is the one chosen here, whichever button has the
    // focus: OK, or «Открыть» once files are listed.
    for (QPushButton* button : {m_open, choose, m_ok}) {
        button->setAutoDefault(false);
    }
    m_ok->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, [this] { finish(Choice::Open); });
    connect(choose, &QPushButton::clicked, this, [this] { finish(Choice::Choose); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(Choice::Ok); });
    connect(m_files, &QTreeWidget::itemActivated, this, [this] { finish(Choice::Open); });
    // Without a current row there is nothing to open, so the button follows the new current item;
    // the signal's second argument, the previous item, is dropped.
    connect(m_files, &QTreeWidget::currentItemChanged, this,
            [this](const QTreeWidgetItem* item) { m_open->setEnabled(item != nullptr); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_searching);
    layout->addWidget(m_foundLine);
    layout->addWidget(m_files);
    layout->addWidget(buttons);
    // Ties the dialog to its size hint: it grows when found() shows the list, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MissingFileBox::searching() {
    m_searching->show();
}

// Keeps the order it is given and selects row 0, so the caller must pass the newest file first. A
// repeated call replaces the earlier rows.
void MissingFileBox::found(const std::vector<FoundFile>& files) {
    m_searching->hide();
    m_files->clear();
    for (const FoundFile& file : files) {
        const QString path = QDir::toNativeSeparators(fromBytes(file.path));
        auto* item = new QTreeWidgetItem(m_files, {path, modifiedText(file.modified)});
        item->setToolTip(0, path);
        // Column 0 shows the path with native separators; the unconverted path is kept here for
        // finish() to return.
        item->setData(0, Qt::UserRole, fromBytes(file.path));
    }
    const bool any = !files.empty();
    m_foundLine->setVisible(any);
    m_files->setVisible(any);
    m_open->setVisible(any);
    if (any) {
        m_files->setCurrentItem(m_files->topLevelItem(0));
        m_open->setDefault(true);
        m_files->setFocus();
    }
}

void MissingFileBox::finish(Choice choice) {
    if (choice == Choice::Open) {
        const QTreeWidgetItem* item = m_files->currentItem();
        // With no row selected the box stays open, and the choice and path remain as they were.
        if (item == nullptr) {
            return;
        }
        m_picked = item->data(0, Qt::UserRole).toString();
    }
    m_choice = choice;
    // Ok ends the dialog as rejected, Open and Choose both as accepted, so only choice() tells
    // those two apart.
    if (choice == Choice::Ok) {
        reject();
    } else {
        accept();
    }
}

} // namespace vyx::ui
