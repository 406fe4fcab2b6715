// The error box, and exceptions that escape event handlers into the application object.
#include "application.h"
#include "error_box.h"

#include "quillan/error.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// An object whose event handler throws what it is given.
class Thrower : public QObject {
public:
    std::function<void()> toThrow;
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        // Other events go the usual way, so that toThrow runs for the test's own events alone.
        if (e->type() != QEvent::User) return QObject::event(e);
        // Counted before the throw, so an event whose handler fails is counted too: the throwing
        // event and the quiet one after it make 2.
        ++handled;
        toThrow();
        return true;
    }
};

struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Looks at the next modal message box once it is up, then presses its button.
void InspectNextBox(SeenBox& seen) {
    // Must be called before the box opens: a modal box blocks its caller, and the zero timer fires
    // from the event loop that the box runs meanwhile.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box `seen` keeps shown at false, which is what the Abort test looks for.
        if (!box) return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // Closes the box; without the click ShowErrorBox would not return and the test would hang.
        box->buttons().first()->click();
    });
}

} // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Exceptions that escape an event handler reach the box through this display, so it is set
    // before the first test.
    void initTestCase() { quillan::SetExceptionDisplay(quillan::ShowErrorBox); }

    void showsTheMessageWithAStopIconAndOneButton() {
        SeenBox seen;
        InspectNextBox(seen);
        quillan::ShowErrorBox(quillan::Error("/opt/tools/quillan.INI に書き込めません"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("Quillan"));
        QCOMPARE(seen.text, QString("/opt/tools/quillan.INI に書き込めません."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);
    }

    void anExceptionFromAnEventHandlerIsShownAndTheProgramGoesOn() {
        Thrower thrower;
        thrower.toThrow = [] { throw quillan::Error("broken"); };
        SeenBox seen;
        InspectNextBox(seen);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QString("broken."));

        // The loop goes on: the same object still takes events.
        thrower.toThrow = [] {};
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(thrower.handled, 2);
    }

    void anAbortIsDroppedSilently() {
        Thrower thrower;
        thrower.toThrow = [] { throw quillan::Abort(); };
        SeenBox seen;
        InspectNextBox(seen);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        // Runs the timer that is still waiting, so that an open box would be seen, and while
        // `seen`, which the timer refers to, still exists.
        QCoreApplication::processEvents();
        QVERIFY(!seen.shown);
    }
};

int main(int argc, char** argv) {
    // The program's own application class, as it is the one that must catch what the handlers
    // throw.
    quillan::Application app(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
