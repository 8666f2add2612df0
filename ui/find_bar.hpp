// Finding a setting: Ctrl+F (or F3) opens a find field in the free space at
// the bottom right of the window; every control whose name, region caption
// or hint holds the typed text (case and ё/е aside) is marked, Enter and F3
// move the focus to the next marked control in Tab order, and Escape closes
// the field and takes the marks away. No other control moves.
#pragma once

#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QShortcut;

namespace vyx::ui {

struct ControlSpec;

// The text as finding compares it: case folded, ё read as е.
QString foldedForFinding(const QString& text);

class FindBar final : public QWidget {
    Q_OBJECT
public:
    // `widgets` holds the widget of each row of the control table and lives
    // as long as the bar.
    FindBar(std::span<QWidget* const> widgets, QWidget* window);

    void open();
    void close();
    // Moves the focus to the next marked control after the focused one.
    void next();

    // The controls marked now, in Tab order.
    const std::vector<QWidget*>& matches() const { return m_matches; }

    // The colours of a marked control, from the editor's light palette.
    static QPalette markPalette(QPalette palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find(const QString& text);
    void mark(QWidget* widget, bool on);

    std::span<QWidget* const> m_widgets;
    std::vector<QString> m_texts; // per row: what finding looks in, folded; empty: never found
    std::vector<QWidget*> m_matches;
    QHash<QWidget*, QPalette> m_unmarked; // the palettes of the marked widgets before
    QLineEdit* m_field;
    QLabel* m_count;
    QShortcut* m_escape;
    QPointer<QWidget> m_before; // the focus when the bar opened
};

} // namespace vyx::ui
