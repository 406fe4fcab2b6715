// The main window's design and handlers, on the offscreen platform.
#include "cp932_line_edit.h"
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtTest/qtestspontaneevent.h>

#include "quillan/error.h"
#include "quillan/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <limits>
#include <memory>

using quillan::TForm1;

// Takes the addresses that the window hands to the desktop's opener.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The desktop services find this slot at run time from the string "open", so a rename must
    // also change the two setUrlHandler calls, and the parameter must stay a single QUrl.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// The settings file of the running executable, this test program.
std::string SettingsPath() {
    // The other settings helpers and the tests all go through this one path, so they share a
    // single file on disk. Two runs of the same test program at once would overwrite each other's
    // settings.
    return quillan::CurrentSettingsPath();
}

void WriteSettings(const std::string& content) {
    // Binary mode keeps "\r\n" and "\n" exactly as the test gives them. The temporary stream
    // closes at the end of the statement, so the content is on disk before a window is created or
    // the permissions change.
    std::ofstream(SettingsPath(), std::ios::binary) << content;
}

// A missing file gives an empty string, the same as an empty file, so a comparison with expected
// content also proves that the file was written.
std::string ReadSettings() {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void RemoveSettings() {
    std::error_code ignored;
    // The overload with an error code does not throw, so this can run both before and after a
    // test, whether or not a settings file was left behind.
    std::filesystem::remove(SettingsPath(), ignored);
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, and does so
// again for every data row. form_ is a fresh window built with no settings file and not yet shown.
// A test that needs a stored Flg or a file present at creation builds a second window of its own.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    // A shown window whose Flg was `flg` when it was created, as if read from the settings.
    std::unique_ptr<TForm1> ShownForm(int flg) {
        // Flg has to be set between construction and show: the first show ticks the radio button
        // from Flg, and a value set later would leave the old button ticked.
        auto form = std::make_unique<TForm1>();
        form->Flg = flg;
        form->show();
        return form;
    }

private slots:
    void init() {
        // The constructor reads the settings, so the file must be gone first. Otherwise a position
        // or Flg left by an interrupted run would replace the defaults that the tests expect.
        RemoveSettings();
        form_ = std::make_unique<TForm1>();
    }
    void cleanup() {
        form_.reset();
        RemoveSettings();
        // Two tests install a lambda that holds a reference to a local vector. The vector ends
        // with the test, so the handler must not stay installed for the next one.
        quillan::SetExceptionDisplay(nullptr);
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fixedPitch");
        QTest::addColumn<bool>("redBold");
        // Fills one data row. The name serves both as the row's label and as the object name that
        // the test looks up. The values must be streamed in the order in which the columns were
        // added, with the same types.
        const auto row = [](const char* name, const char* cls, QRect rect, const char* caption,
                            bool fixed = false, bool red = false) {
            QTest::newRow(name) << QString(name) << QString(cls) << rect
                                << QString::fromUtf8(caption) << fixed << red;
        };
        row("Edit1", "quillan::Cp932LineEdit", {20, 10, 200, 20}, "");
        // The trailing spaces belong to the caption and are compared exactly, as are the
        // half-width katakana.
        row("Label1", "QLabel", {20, 40, 48, 12}, "ｼﾌﾄJIS  ", true);
        row("Edit2", "QLineEdit", {50, 55, 300, 20}, "");
        row("RadioButton1", "QRadioButton", {30, 58, 17, 17}, "");
        row("Label2", "QLabel", {20, 90, 30, 12}, "JIS  ", true);
        row("Edit3", "QLineEdit", {50, 105, 300, 20}, "");
        row("RadioButton2", "QRadioButton", {30, 108, 17, 17}, "");
        row("Label3", "QLabel", {20, 140, 60, 12}, "ﾌｧﾅｯｸｺｰﾄﾞ ", true);
        row("Edit4", "QLineEdit", {50, 155, 300, 20}, "");
        row("RadioButton3", "QRadioButton", {30, 158, 17, 17}, "");
        row("RadioButton4", "QRadioButton", {30, 184, 320, 17}, "変換後ｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動無し　　",
            false, true);
        row("Button1", "QPushButton", {20, 210, 70, 25}, "変換");
        row("Button2", "QPushButton", {100, 210, 70, 25}, "クリアー");
        row("Button3", "QPushButton", {180, 210, 70, 25}, "終了");
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(bool, fixedPitch);
        QFETCH(bool, redBold);
        auto* widget = form_->findChild<QWidget*>(name);
        // QVERIFY returns from the test on failure, so a missing control is reported by its row
        // name and the null pointer is not used below.
        QVERIFY(widget);
        // The meta-object gives the exact class with its namespace. A qobject_cast would also
        // accept a subclass, so it could not tell Edit1's special box from a relative of it.
        QCOMPARE(QString(widget->metaObject()->className()), className);
        QCOMPARE(widget->geometry(), geometry);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
            // A QLineEdit stops at 32767 characters unless told otherwise. A two-byte character
            // takes five in a code row ("82A0 "), so 6554 of them need 32770 and the end of the
            // row would be cut.
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
            QVERIFY(!edit->isReadOnly());
        }
        if (auto* edit = qobject_cast<quillan::LongLineEdit*>(widget)) {
            text = edit->text();
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
            QVERIFY(!edit->isReadOnly());
        }
        QCOMPARE(text, caption);

        const QFont font = widget->font();
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(font.bold(), redBold);
        // The IPA faces stand first in the family lists and are installed with the test tools.
        const QString face = fixedPitch ? "IPAGothic" : "IPAPGothic";
        QCOMPARE(font.families().first(), face);
        // The family list says what was asked for, while QFontInfo says which font was really
        // found. Without the IPA fonts installed the line above still passes and this one fails.
        QCOMPARE(QFontInfo(font).family(), face);
        // Comparing with the flag works both ways: the one red control must be red, and no other
        // control may be.
        QCOMPARE(widget->palette().color(QPalette::WindowText) == Qt::red, redBold);
    }

    void tabOrder() {
        const QStringList expected = {"Edit1",        "Button1",      "Button2",     "Button3",
                                      "Edit2",        "Edit3",        "Edit4",       "RadioButton1",
                                      "RadioButton2", "RadioButton3", "RadioButton4"};
        QStringList chain;
        QWidget* widget = form_->Edit1;
        // The focus chain is a ring, so the walk ends when it is back at Edit1. The test comes
        // after the step because the walk also starts there. The chain also holds widgets that are
        // no tab stops, such as the labels, and the filter passes over them.
        do {
            if (expected.contains(widget->objectName())) chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != form_->Edit1);
        QCOMPARE(chain, expected);
        for (QLabel* label : {form_->Label1, form_->Label2, form_->Label3}) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    void window() {
        // Before the first show the title has no version and Version is empty. The show fills in
        // both, which is why the title is checked again below.
        QCOMPARE(form_->windowTitle(), QString("Quillan "));
        QVERIFY(form_->Version.isEmpty());
        QCOMPARE(form_->Flg, 0);
        QCOMPARE(form_->centralWidget()->size(), QSize(362, 247));
        QCOMPARE(form_->menuBar(), form_->MainMenu1);
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(form_->windowTitle(), QString("Quillan Ver1.06"));
        QCOMPARE(form_->Version, QString("1.06"));
        QCOMPARE(form_->minimumSize(), form_->maximumSize()); // cannot be resized
        QCOMPARE(form_->size().width(), 362);
        // The design's 247 pixels are the central area alone. The menu bar's height depends on
        // style and font, so it is added as measured instead of as a fixed number.
        QCOMPARE(form_->size().height(), 247 + form_->MainMenu1->height());
    }

    void menu() {
        const auto actions = form_->MainMenu1->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->menu(), form_->N1);
        QCOMPARE(actions[1]->menu(), form_->N2);
        QCOMPARE(form_->N1->title(), QString("ヘルプ"));
        QCOMPARE(form_->N2->title(), QString("その他"));
        const QList<QAction*> help = form_->N1->actions();
        // Compares the actions themselves, so a changed order or an additional entry fails as well
        // as a missing one.
        QCOMPARE(help,
                 (QList<QAction*>{form_->Menu_hp, form_->Menu_add, form_->N4, form_->Menu_ver}));
        QCOMPARE(form_->Menu_hp->text(), QString("ホームページ"));
        QCOMPARE(form_->Menu_add->text(), QString("メール"));
        QVERIFY(form_->N4->isSeparator());
        QCOMPARE(form_->Menu_ver->text(), QString("バージョン"));
        QCOMPARE(form_->N2->actions(), QList<QAction*>{form_->DeskTop_set});
        QCOMPARE(form_->DeskTop_set->text(), QString("ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成"));
        for (const char* name :
             {"N1", "Menu_hp", "Menu_add", "N4", "Menu_ver", "N2", "DeskTop_set"}) {
            // The checks above use the window's members. This one looks the objects up by name, so
            // it also fails when an object name is not set or the object is not a descendant of
            // the window.
            QVERIFY2(form_->findChild<QObject*>(name), name);
        }
    }

    void showTicksTheStoredChoice_data() {
        QTest::addColumn<int>("flg");
        QTest::addColumn<int>("ticked"); // 1-4, or 0 for none
        // The fourth button stands for 0, not 4. Values 1 to 3 tick the button of the same number,
        // and anything else ticks none.
        QTest::newRow("0") << 0 << 4;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("7") << 7 << 0;
        QTest::newRow("-1") << -1 << 0;
    }

    void showTicksTheStoredChoice() {
        QFETCH(int, flg);
        QFETCH(int, ticked);
        const auto form = ShownForm(flg);
        const QRadioButton* buttons[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3,
                                         form->RadioButton4};
        for (int i = 0; i < 4; ++i) {
            // The buttons count from 1 here, so a ticked value of 0 matches none of the four and
            // the same loop proves that all are clear.
            QCOMPARE(buttons[i]->isChecked(), i + 1 == ticked);
            // Only the ticked button is a tab stop.
            QCOMPARE(bool(buttons[i]->focusPolicy() & Qt::TabFocus), i + 1 == ticked);
        }
        QCOMPARE(form->Flg, flg); // kept as stored, even outside 0-3
    }

    void tickingARadioButtonSetsFlg() {
        const auto form = ShownForm(0);
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        QVERIFY(form->RadioButton3->isChecked());
        QVERIFY(!form->RadioButton4->isChecked());
        QCOMPARE(form->Flg, 3);
        QVERIFY(form->RadioButton3->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(form->RadioButton4->focusPolicy() & Qt::TabFocus));

        // Ticking the ticked button again runs no handler: Flg keeps a value the handler
        // would have overwritten.
        form->Flg = 9;
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        form->SetChecked(form->RadioButton3);
        QCOMPARE(form->Flg, 9);

        // Ticking from code runs the handler just as a click does: Flg goes from 9 to 1, and the
        // button ticked before is cleared.
        form->SetChecked(form->RadioButton1);
        QCOMPARE(form->Flg, 1);
        QVERIFY(!form->RadioButton3->isChecked());
    }

    void convert_data() {
        QTest::addColumn<int>("flg");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("0 copies nothing") << 0 << "untouched";
        QTest::newRow("1 copies Shift-JIS") << 1 << "82A0 41 ";
        QTest::newRow("2 copies JIS") << 2 << "2422 41 ";
        // In these samples the FANUC code is the JIS code with hex 40 added to its first byte, so
        // 2422 becomes 6422. The single-byte A stays 41 in all three rows.
        QTest::newRow("3 copies FANUC") << 3 << "6422 41 ";
        // 4 is a button's number but not a value that the button stores, so it behaves like any
        // other value outside 1 to 3.
        QTest::newRow("4 copies nothing") << 4 << "untouched";
        QTest::newRow("-1 copies nothing") << -1 << "untouched";
    }

    void convert() {
        QFETCH(int, flg);
        QFETCH(QString, clipboard);
        // A known text on the clipboard lets the rows that copy nothing be told from a row that
        // copies an empty string.
        QApplication::clipboard()->setText("untouched");
        form_->Flg = flg;
        form_->Edit1->setText("あA");
        form_->Button1->click();
        QCOMPARE(form_->Edit1->text(), QString("あA"));
        QCOMPARE(form_->Edit2->text(), QString("82A0 41 "));
        QCOMPARE(form_->Edit3->text(), QString("2422 41 "));
        QCOMPARE(form_->Edit4->text(), QString("6422 41 "));
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        // The guard also keeps the index flg - 1 within the three boxes, since the data rows
        // include -1, 0 and 4.
        if (flg >= 1 && flg <= 3) {
            const QLineEdit* chosen[] = {form_->Edit2, form_->Edit3, form_->Edit4};
            QCOMPARE(chosen[flg - 1]->selectedText(), clipboard); // left selected whole
        }
        QCOMPARE(form_->Flg, flg);
    }

    void convertReplacesAndEmpties() {
        form_->Edit1->setText("日本");
        form_->Button1->click();
        // The second click shows that a conversion replaces the rows. If it appended, Edit2 would
        // hold "93FA 967B " twice.
        form_->Button1->click();
        QCOMPARE(form_->Edit2->text(), QString("93FA 967B "));
        QCOMPARE(form_->Edit4->text(), QString("867C 8B5C "));
        form_->Edit1->setText("");
        form_->Button1->click();
        for (QLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4})
            QCOMPARE(box->text(), QString());
    }

    void clear() {
        const auto form = ShownForm(2);
        // A focus widget is reported only while its window is active, so the focus check below
        // needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Edit1->setText("あA");
        form->Button1->click();
        // The focus is moved away from Edit1 first. Otherwise the check that clearing brings it
        // back would pass with nothing done.
        form->Edit4->setFocus();
        // This must come after the conversion, which copies the JIS row itself because Flg is 2
        // and would overwrite the text. What remains to be tested is that clearing leaves the
        // clipboard alone.
        QApplication::clipboard()->setText("kept");
        form->Button2->click();
        QCOMPARE(form->Edit1->text(), QString());
        for (QLineEdit* box : {form->Edit2, form->Edit3, form->Edit4})
            QCOMPARE(box->text(), QString());
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QCOMPARE(form->Flg, 2);
        QVERIFY(form->RadioButton2->isChecked());
        QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    }

    void focusStartsInTheInputBox() {
        const auto form = ShownForm(0);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
    }

    void exitClosesTheWindow() {
        const auto form = ShownForm(0);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->Button3->click();
        QVERIFY(!form->isVisible());
    }

    void createReadsTheSettings_data() {
        QTest::addColumn<QString>("file"); // "-" for no file
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("flg");
        QTest::addColumn<int>("ticked");
        QTest::newRow("no file") << "-" << QPoint(10, 10) << 0 << 4;
        // Each key falls back on its own: Left is taken as 300 while the missing Top stays at its
        // default of 10.
        QTest::newRow("Top missing") << "[Main]\nLeft=300\n" << QPoint(300, 10) << 0 << 4;
        // A leading $ marks hexadecimal, so $1E is 30. Left is the x of the point and Top the y,
        // and a negative position is kept as it is.
        QTest::newRow("hex and negative") << "[Main]\nLeft=$1E\nTop=-40\nFlg=3\n"
                                          << QPoint(30, -40) << 3 << 3;
        QTest::newRow("Flg not a number") << "[Main]\nFlg=abc\n" << QPoint(10, 10) << 0 << 4;
        QTest::newRow("Flg empty") << "[Main]\nFlg=\n" << QPoint(10, 10) << 0 << 4;
        QTest::newRow("Flg outside 0-3") << "[Main]\nFlg=7\n" << QPoint(10, 10) << 7 << 0;
        QTest::newRow("Windows file") << "[Main]\r\nTop=20\r\nLeft=40\r\nFlg=1\r\n"
                                      << QPoint(40, 20) << 1 << 1;
    }

    void createReadsTheSettings() {
        QFETCH(QString, file);
        QFETCH(QPoint, position);
        QFETCH(int, flg);
        QFETCH(int, ticked);
        // The file must exist before the constructor runs. form_ was built in init without one, so
        // a new window is made below.
        if (file != "-") WriteSettings(file.toStdString());
        auto created = std::make_unique<TForm1>();
        // The position is checked before the show, while it is still the constructor's value and
        // the window system has had no chance to move the window.
        QCOMPARE(created->pos(), position);
        QCOMPARE(created->Flg, flg);
        created->show();
        const QRadioButton* buttons[] = {created->RadioButton1, created->RadioButton2,
                                         created->RadioButton3, created->RadioButton4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(buttons[i]->isChecked(), i + 1 == ticked);
    }

    void closeWritesTheSettings() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->move(123, 45);
        form_->SetChecked(form_->RadioButton2);
        form_->close();
        // A new file gets its keys in the order Top, Left, Flg. The comparison covers the whole
        // file, so order and line ends count too.
        QCOMPARE(ReadSettings(), std::string("[Main]\nTop=45\nLeft=123\nFlg=2\n"));

        // A stored value outside 0-3 is written back unchanged when no radio button was ticked.
        WriteSettings("[Main]\nFlg=7\n");
        auto form = ShownForm(7);
        form->close();
        // Saving into an existing file updates keys where they stand and adds the missing ones at
        // the end, so Flg stays first here and Top and Left follow with their default of 10.
        QCOMPARE(ReadSettings(), std::string("[Main]\nFlg=7\nTop=10\nLeft=10\n"));
    }

    void logOffWithoutInteractionOpensNoBox() {
        std::vector<std::string> shown;
        quillan::SetExceptionDisplay(
            [&](const std::exception& e) { shown.emplace_back(e.what()); });
        auto form = ShownForm(2);
        form->CommitData(false);
        QCOMPARE(ReadSettings(), std::string("[Main]\nTop=10\nLeft=10\nFlg=2\n"));

        WriteSettings("[Main]\nFlg=1\n");
        // The content has to be written before the file becomes read-only, or the test's own write
        // would fail. File modes do not hold back root, so the expected failure needs an ordinary
        // user.
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
        form->CommitData(false);
        QVERIFY(shown.empty());
        form->CommitData(true); // with leave to interact, the failure is shown
        // Exactly one message: the failure during the silent call was dropped, not kept for later.
        QCOMPARE(shown, std::vector<std::string>{SettingsPath() + " に書き込めません"});
        QCOMPARE(ReadSettings(), std::string("[Main]\nFlg=1\n"));
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all);
    }

    void aShowFromTheSystemRunsNoShowHandler() {
        // Restoring a minimised window sends a spontaneous show event; the show handler, which
        // ticks the radio button of Flg, runs only for the first show.
        auto form = ShownForm(1);
        // Flg now disagrees with the ticked button on purpose. If the show handler ran again it
        // would tick the third button, and the checks below would notice.
        form->Flg = 3;
        QShowEvent restored;
        QSpontaneKeyEvent::setSpontaneous(&restored);
        // Straight to the window: sendEvent would clear the spontaneous mark.
        static_cast<QObject*>(form.get())->event(&restored);
        QVERIFY(form->RadioButton1->isChecked());
        QVERIFY(!form->RadioButton3->isChecked());
    }

    void closeWithAReadOnlySettingsFileShowsTheErrorAndStillCloses() {
        std::vector<std::string> shown;
        quillan::SetExceptionDisplay(
            [&](const std::exception& e) { shown.emplace_back(e.what()); });
        WriteSettings("[Main]\nFlg=1\n");
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
        auto form = ShownForm(1);
        // The choice is moved from 1 to 3 so that a save that got through would show up as Flg=3
        // in the file, which must still say 1.
        form->SetChecked(form->RadioButton3);
        form->Button3->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(shown, std::vector<std::string>{SettingsPath() + " に書き込めません"});
        QCOMPARE(ReadSettings(), std::string("[Main]\nFlg=1\n"));
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all);
    }

    void inputBoxHoldsOnlyCodePage932() {
        // Set: each character outside code page 932 becomes "?", and the rows show 3F for it.
        form_->Edit1->setText("a😀b𠮷c");
        QCOMPARE(form_->Edit1->text(), QString("a?b?c"));
        form_->Flg = 1;
        form_->Button1->click();
        QCOMPARE(form_->Edit2->text(), QString("61 3F 62 3F 63 "));

        // Pasted in the middle: the cursor stays just after the pasted text.
        form_->Edit1->setText("AB");
        form_->Edit1->setCursorPosition(1);
        QApplication::clipboard()->setText("x😀y");
        form_->Edit1->paste();
        QCOMPARE(form_->Edit1->text(), QString("Ax?yB"));
        // The cursor starts at 1 and "x?y" adds 3. Counting the pasted text before the replacement
        // would add 4, since the emoji is two units, and leave the cursor at 5.
        QCOMPARE(form_->Edit1->cursorPosition(), 4);

        // Typed (as an input method commits it).
        form_->Edit1->setText("");
        form_->Edit1->insert("😀");
        QCOMPARE(form_->Edit1->text(), QString("?"));
        QCOMPARE(form_->Edit1->cursorPosition(), 1);

        // What code page 932 holds stays as it is.
        form_->Edit1->setText("〜−‖¥ⅰ髙①ｱ");
        // The comparison is by exact code, so turning one of these characters into a look-alike
        // would fail just as a question mark would.
        QCOMPARE(form_->Edit1->text(), QString("〜−‖¥ⅰ髙①ｱ"));
    }

    void homePageAndMailGoToTheOpener() {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        QDesktopServices::setUrlHandler("mailto", &recorder, "open");
        form_->Menu_hp->trigger();
        form_->Menu_add->trigger();
        form_->Menu_hp->trigger(); // as often as the user likes
        // The handlers are global to the program and point at a local object. They are removed
        // before the comparison because a failed QCOMPARE returns at once and would leave them
        // behind.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        // The home page macro holds the address without its scheme, which is joined on here at
        // compile time, while the mail macro is used as a complete address.
        const QUrl home("https://" QUILLAN_HOME_PAGE);
        QCOMPARE(recorder.opened, (QList<QUrl>{home, QUrl(QUILLAN_MAIL), home}));
    }

    void aboutBoxShowsNameVersionCopyrightAndIcon() {
        const auto form = ShownForm(0);
        QMessageBox* about = nullptr;
        QString title, text, informative;
        bool hasIcon = false;
        // The timer is started before the menu action because the box is modal: the action returns
        // only once the box is closed, and this callback closes it from within the box's own event
        // loop.
        QTimer::singleShot(0, [&] {
            about = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!about) return;
            // The values are copied out while the box is open. After the action returns the box
            // may be gone, so the pointer is then only tested for null and not followed.
            title = about->windowTitle();
            text = about->text();
            informative = about->informativeText();
            hasIcon = !about->iconPixmap().isNull();
            QCOMPARE(about->parentWidget(), form.get());
            about->accept();
        });
        form->Menu_ver->trigger();
        QVERIFY(about);
        QCOMPARE(title, QString("Quillan Ver1.06"));
        QCOMPARE(text, QString("Quillan Ver1.06"));
        QCOMPARE(informative, QString(QUILLAN_COPYRIGHT));
        QVERIFY(hasIcon);
        QVERIFY(!form->windowIcon().isNull());
    }

    void desktopShortcutStartsThisProgram() {
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        // The desktop folder can be redirected by a file in the user's configuration folder.
        // Pointing that at the temporary directory too keeps the shortcut off the real desktop.
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        QDir(home.path()).mkpath("Desktop");
        form_->DeskTop_set->trigger();
        // The environment is put back before the first check, since a failed check leaves the
        // function and later tests would run with a home directory that has been deleted.
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);

        QFile entry(home.path() + "/Desktop/Quillan.desktop");
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        const QString program = QCoreApplication::applicationFilePath();
        // The line breaks at both ends make this match a whole line, so a longer key ending in
        // Exec or additional arguments would not pass. The path is expected in quotes.
        QVERIFY2(text.contains("\nExec=\"" + program + "\"\n"), qPrintable(text));
        QVERIFY(text.contains("\nPath=" + QFileInfo(program).absolutePath() + "\n"));
    }

    void inputBoxHasNoLengthLimit() {
        // The length is well above the 32767 characters at which a plain QLineEdit stops by
        // default, so an input box with that limit would come back shorter.
        const QString longText(100000, QChar('A'));
        form_->Edit1->setText(longText);
        QCOMPARE(form_->Edit1->text().size(), longText.size());
    }
};

// Creates the QApplication that widgets need and runs the private slots. The generated file
// included after it holds the meta-objects of the two Q_OBJECT classes, which are declared in a
// source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
