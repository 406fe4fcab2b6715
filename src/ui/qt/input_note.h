// The input box's note: what became "?" as text came in, shown at once below the box, with a
// button that puts in their variants where the note offers it. It goes after a while or with
// the next key in the box; the box's tooltip keeps the text.
#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace quillan {

class InputNote : public QFrame {
    Q_OBJECT
public:
    // Below `box`, in its parent; `replace` runs on the button's click.
    InputNote(QWidget* box, std::function<void()> replace);

    void Show(const QString& note, bool offersReplace);
    QPushButton* ReplaceButton() const { return replace_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* box_;
    QLabel* text_;
    QPushButton* replace_;
    QTimer* timeout_;
};

} // namespace quillan
