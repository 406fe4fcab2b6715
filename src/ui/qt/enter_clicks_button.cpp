#include "enter_clicks_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace quillan {

namespace {

class EnterClicksButton : public QObject {
public:
    explicit EnterClicksButton(QPushButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier; with any other the key means something else.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

} // namespace

void ClickOnEnter(QPushButton* button) {
    button->installEventFilter(new EnterClicksButton(button)); // the button owns its filter
}

} // namespace quillan
