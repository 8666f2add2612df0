// The box that says vyxConfig.xml is missing at start: its text, the files
// the search found (each with the time it was last changed) to open one of
// them, «Выбрать файл…» and OK. While the search runs the box says so; with
// nothing found it holds the text and the two buttons alone.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/locate.hpp"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vyx::ui {

class MissingFileBox final : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Ok, Open, Choose };

    MissingFileBox(const QString& caption, const QString& text, QWidget* parent);

    // The search runs: a line says so.
    void searching();
    // The search ended: the files found, newest first, listed, the newest
    // selected and «Открыть» the default button; none: the box as without a search.
    void found(const std::vector<FoundFile>& files);

    Choice choice() const { return m_choice; }
    // The file to open, after Choice::Open.
    QString picked() const { return m_picked; }

private:
    void finish(Choice choice);

    QLabel* m_searching;
    QLabel* m_foundLine;
    QTreeWidget* m_files;
    QPushButton* m_open;
    QPushButton* m_ok;
    Choice m_choice = Choice::Ok;
    QString m_picked;
};

// When a file was last changed, as the list shows it: local time, day first.
QString modifiedText(std::int64_t nanosecondsSince1970);

} // namespace vyx::ui
