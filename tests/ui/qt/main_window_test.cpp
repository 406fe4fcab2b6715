// The main window's design and handlers, on the offscreen platform.
#include "char_table_dialog.h"
#include "code_box_tips.h"
#include "cp932_line_edit.h"
#include "main_window.h"
#include "message_table_dialog.h"
#include "row_table_model.h"

#include "../common/char_table_cases.h"
#include "../common/code_row_tip_cases.h"
#include "../common/decode_cases.h"
#include "../common/fanuc_mark_cases.h"
#include "../common/main_form_cases.h"
#include "../common/settings_cases.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtTest/qtestspontaneevent.h>

#include "quillan/error.h"
#include "quillan/settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <limits>
#include <memory>

using quillan::CodeBox;
using quillan::TForm1;
using quillan::ui::Choice;
namespace cases = quillan::ui::cases;

// Takes the addresses that the window hands to the desktop's opener.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Holds the addresses in the order they came, repeats included, so a test can compare how
    // often and in which order the opener was called.
    QList<QUrl> opened;
public slots:
    // Qt finds this slot at run time by the string "open" given to setUrlHandler, so renaming it
    // would still compile and then fail when an address is handed over.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// The view's length is passed on explicitly because a string view need not end in a zero
// character. The two overloads let the shared case tables hold UTF-16 or UTF-8 text and be used
// the same way here.
QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Uses the numeric value of the choice as an index, so the values must run from 0 to 3 in the
// order of the buttons. The data of createReadsTheSettings leans on the same numbering when it
// adds 1.
QRadioButton* Radio(const TForm1& form, Choice choice) {
    const std::array buttons{form.RadioButton1, form.RadioButton2, form.RadioButton3,
                             form.RadioButton4};
    return buttons[static_cast<std::size_t>(choice)];
}

// Whatever is neither ShiftJis nor Jis ends at Edit4, so a fourth kind of box would be taken for
// the FANUC one without a word from the compiler.
quillan::LongLineEdit* CodeBoxOf(const TForm1& form, CodeBox box) {
    return box == CodeBox::ShiftJis ? form.Edit2 : box == CodeBox::Jis ? form.Edit3 : form.Edit4;
}

// The settings file of the running executable, this test program.
std::string SettingsPath() {
    return quillan::CurrentSettingsPath();
}

// Replaces the whole file. The stream is a temporary that is flushed and closed at the end of the
// statement, so a window created on the next line reads the full content. Binary mode keeps "\n"
// as one byte on every platform, which the exact comparisons with ReadSettings need.
void WriteSettings(const std::string& content) {
    std::ofstream(SettingsPath(), std::ios::binary) << content;
}

// Gives the file byte for byte. A file that cannot be opened gives an empty string instead of an
// error, so a comparison with the expected text is what notices a missing file.
std::string ReadSettings() {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The overload with an error code does not throw when there is nothing to remove. It also removes
// an empty folder, which one of the settings problems puts in the file's place.
void RemoveSettings() {
    std::error_code ignored;
    std::filesystem::remove(SettingsPath(), ignored);
}

// What the modal box that an action opened said; the box is answered at once.
struct AnsweredBox {
    // Stays false when the action opened no message box, which is how a test tells silence from a
    // box with an empty text.
    bool shown = false;
    QString text;
};

// Queues the answer before running the action, because a modal box does not return to the caller
// until it is closed. The timer fires once, so an action may open at most one box per call; a
// second would wait for an answer that never comes. The result is shared with the lambda, which
// may run after or inside the action.
template <typename Action> AnsweredBox RunAnsweringBoxes(Action action) {
    auto answered = std::make_shared<AnsweredBox>();
    // The timer fires inside the box's own event loop, or after the action if none opened.
    QTimer::singleShot(0, [answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        answered->shown = true;
        answered->text = box->text();
        // Ends the box's own event loop, which lets the action return to this function.
        box->accept();
    });
    action();
    // When no box opened, the timer has not fired yet. Letting it run here keeps it from staying
    // queued and answering a box that belongs to a later test.
    QCoreApplication::processEvents();
    return *answered;
}

// Sets the HOME of a test's own, where the desktop folder is HOME/Desktop.
class TemporaryHome {
public:
    // The old values are read in the initialiser list, before the body overwrites them.
    // XDG_CONFIG_HOME is moved too, to a folder that is never created, so that a user-dirs file of
    // the real account cannot name another desktop folder.
    TemporaryHome() : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
    }
    // Runs also when a failed check returns early from the test, so a failure does not leave the
    // following tests with a HOME that has been deleted.
    ~TemporaryHome() {
        qputenv("HOME", savedHome_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    QString path() const { return dir_.path(); }

private:
    // Declared first because the constructor's body needs its path. It deletes the folder, with
    // what the test put there, after the destructor's body has put the environment back.
    QTemporaryDir dir_;
    QByteArray savedHome_, savedConfig_;
};

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// _data, which supply rows to the test of the same name. init and cleanup run around every row, so
// no row sees the window or the settings file of another. form_ starts hidden; tests that depend
// on the show handler, focus or a certain Flg mostly make a window of their own with ShownForm.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

    // A shown window whose Flg was `flg` when it was created, as if read from the settings.
    std::unique_ptr<TForm1> ShownForm(int flg) {
        // Flg has to be set between construction and show: the constructor fills it from the
        // settings, and the first show ticks the radio button that belongs to it. The function
        // does not wait for the window to appear, so tests that need exposure or focus wait for it
        // themselves.
        auto form = std::make_unique<TForm1>();
        form->Flg = flg;
        form->show();
        return form;
    }

private slots:
    // The file goes first because the constructor reads it. With no file the window starts from
    // its defaults, which are Flg 0 and the place (10, 10).
    void init() {
        RemoveSettings();
        form_ = std::make_unique<TForm1>();
    }
    // The window goes before the file, so nothing written on its way out could be left for the
    // next test. The exception display is reset because several tests install a lambda that refers
    // to their local variables, which no longer exist once the test has returned.
    void cleanup() {
        form_.reset();
        RemoveSettings();
        quillan::SetExceptionDisplay(nullptr);
    }

    // The columns must stand in the order in which the row helper streams its values. The name
    // serves both as the row's label in the test report and as the object name to look up.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fixedPitch");
        QTest::addColumn<bool>("redBold");
        const auto row = [](const char* name, const char* cls, QRect rect, const char* caption,
                            bool fixed = false, bool red = false) {
            QTest::newRow(name) << QString(name) << QString(cls) << rect
                                << QString::fromUtf8(caption) << fixed << red;
        };
        row("Edit1", "quillan::Cp932LineEdit", {20, 10, 200, 20}, "");
        // The spaces at the end of a caption count, since the captions are compared exactly;
        // trimming one here or in the window fails the row.
        row("Label1", "QLabel", {20, 40, 48, 12}, "ｼﾌﾄJIS  ", true);
        row("Edit2", "quillan::LongLineEdit", {50, 55, 300, 20}, "");
        row("RadioButton1", "QRadioButton", {30, 58, 17, 17}, "");
        row("Label2", "QLabel", {20, 90, 30, 12}, "JIS  ", true);
        row("Edit3", "quillan::LongLineEdit", {50, 105, 300, 20}, "");
        row("RadioButton2", "QRadioButton", {30, 108, 17, 17}, "");
        row("Label3", "QLabel", {20, 140, 60, 12}, "ﾌｧﾅｯｸｺｰﾄﾞ ", true);
        row("Edit4", "quillan::LongLineEdit", {50, 155, 300, 20}, "");
        row("RadioButton3", "QRadioButton", {30, 158, 17, 17}, "");
        row("RadioButton4", "QRadioButton", {30, 184, 320, 17}, "変換後ｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動無し　　",
            false, true);
        row("Button1", "QPushButton", {20, 210, 70, 25}, "変換");
        row("Button2", "QPushButton", {100, 210, 70, 25}, "クリアー");
        row("Button3", "QPushButton", {180, 210, 70, 25}, "終了");
    }

    // Finds each control by object name and reads its text through whichever cast succeeds. A
    // control of any other kind leaves the text empty and then passes only when no caption is
    // expected.
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(bool, fixedPitch);
        QFETCH(bool, redBold);
        auto* widget = form_->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Compares the class name itself, namespace included. A cast would also accept a class
        // derived from the expected one.
        QCOMPARE(QString(widget->metaObject()->className()), className);
        QCOMPARE(widget->geometry(), geometry);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
        if (auto* edit = qobject_cast<quillan::LongLineEdit*>(widget)) {
            text = edit->text();
            QVERIFY(!edit->isReadOnly());
            // No length limit of its own: more than a plain line edit's 32,767 characters stay.
            const QString longText(100000, QChar(u'あ'));
            edit->setText(longText);
            QCOMPARE(edit->text().size(), longText.size());
            edit->setText(text);
        }
        QCOMPARE(text, caption);

        const QFont font = widget->font();
        // The size is set in pixels so the fixed geometry fits on every screen. A font set in
        // points would report -1 here.
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(font.bold(), redBold);
        // The IPA faces stand first in the family lists and are installed with the test tools.
        const QString face = fixedPitch ? "IPAGothic" : "IPAPGothic";
        QCOMPARE(font.families().first(), face);
        // The first check reads what the control asks for, this one what the font system found.
        // Asking for a face that is not installed passes the first and fails here.
        QCOMPARE(QFontInfo(font).family(), face);
        // Compares two truth values, so a control that is red without being expected to be fails
        // just as one that should be red and is not.
        QCOMPARE(widget->palette().color(QPalette::WindowText) == Qt::red, redBold);
    }

    // Walks Qt's focus chain, a ring through the widgets of the window that includes labels and
    // containers, and keeps the names it expects. The chain does not depend on focus policy, so
    // the unticked radio buttons appear in it although Tab passes them by. The loop tests at its
    // end because it starts on the widget where it must stop.
    void tabOrder() {
        const QStringList expected = {"Edit1",        "Button1",      "Button2",     "Button3",
                                      "Edit2",        "Edit3",        "Edit4",       "RadioButton1",
                                      "RadioButton2", "RadioButton3", "RadioButton4"};
        QStringList chain;
        QWidget* widget = form_->Edit1;
        do {
            if (expected.contains(widget->objectName())) chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != form_->Edit1);
        QCOMPARE(chain, expected);
        for (QLabel* label : {form_->Label1, form_->Label2, form_->Label3}) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // Checks the window twice, before and after its first show. Until then Version is empty and
    // the title ends in a bare space; showing the window fills in both. The design size of 362 by
    // 247 is that of the central widget, so the height of the whole window is 247 plus the menu
    // bar, whose own height depends on font and style and is therefore read, not written down.
    void window() {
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
        QCOMPARE(form_->size().height(), 247 + form_->MainMenu1->height());
    }

    // Compares the lists of actions by pointer, which fixes their order as well as their presence:
    // an item moved across a separator fails even when its caption is right.
    void menu() {
        const auto actions = form_->MainMenu1->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->menu(), form_->N1);
        QCOMPARE(actions[1]->menu(), form_->N2);
        QCOMPARE(form_->N1->title(), QString("ヘルプ"));
        QCOMPARE(form_->N2->title(), QString("その他"));
        const QList<QAction*> help = form_->N1->actions();
        QCOMPARE(help,
                 (QList<QAction*>{form_->Menu_hp, form_->Menu_add, form_->N4, form_->Menu_ver}));
        QCOMPARE(form_->Menu_hp->text(), QString("ホームページ"));
        QCOMPARE(form_->Menu_add->text(), QString("メール"));
        QVERIFY(form_->N4->isSeparator());
        QCOMPARE(form_->Menu_ver->text(), QString("バージョン"));
        QCOMPARE(form_->N2->actions(),
                 (QList<QAction*>{form_->DeskTop_set, form_->N5, form_->Menu_table,
                                  form_->Menu_decode, form_->N6, form_->Menu_messages,
                                  form_->Menu_pmc, form_->N7, form_->Menu_profile}));
        QCOMPARE(form_->DeskTop_set->text(), QString("ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成"));
        QVERIFY(form_->N5->isSeparator());
        QCOMPARE(form_->Menu_table->text(), QString("文字ごとのコード"));
        QCOMPARE(form_->Menu_decode->text(), QString("コードから文字に戻す"));
        QVERIFY(form_->N6->isSeparator());
        QCOMPARE(form_->Menu_messages->text(), QString("メッセージ表"));
        QCOMPARE(form_->Menu_pmc->text(), QString("PMCメッセージをコピー"));
        QVERIFY(form_->N7->isSeparator());
        QCOMPARE(form_->Menu_profile->text(), QString("プロファイル…"));
        for (const char* name : {"N1", "Menu_hp", "Menu_add", "N4", "Menu_ver", "N2", "DeskTop_set",
                                 "N5", "Menu_table", "Menu_decode"}) {
            // The name goes along as the message, since a failure inside the loop would otherwise
            // not say which object is missing.
            QVERIFY2(form_->findChild<QObject*>(name), name);
        }
    }

    void showTicksTheStoredChoice() {
        for (const auto& [flg, ticked] : cases::kShownChoices) {
            const auto form = ShownForm(flg);
            for (const Choice choice : quillan::ui::kChoices) {
                // Checked for each button and in both directions, so a second ticked button fails
                // as well as a missing tick.
                QCOMPARE(Radio(*form, choice)->isChecked(), choice == ticked);
                // Only the ticked button is a tab stop.
                QCOMPARE(bool(Radio(*form, choice)->focusPolicy() & Qt::TabFocus),
                         choice == ticked);
            }
            QCOMPARE(form->Flg, flg); // kept as stored, even outside 0-3
        }
    }

    void clicksSetFlg() {
        // Starts at -1, outside the range 0-3 that the buttons stand for, so a click that ran no
        // handler cannot pass by luck. One window takes the clicks in turn, and each starts from
        // the tick the one before left.
        const auto form = ShownForm(-1);
        for (const auto& [clicked, flg] : cases::kClickedChoices) {
            QTest::mouseClick(Radio(*form, clicked), Qt::LeftButton);
            QCOMPARE(form->Flg, flg);
        }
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
        QCOMPARE(form->Flg, 9);

        QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
        QCOMPARE(form->Flg, 1);
        QVERIFY(!form->RadioButton3->isChecked());

        // A tick the window makes itself runs no handler; the tab stop follows it.
        form->SetTicked(form->RadioButton2);
        // Still 1 from the click on RadioButton1. Had SetTicked run the click handler, Flg would
        // now be 2.
        QCOMPARE(form->Flg, 1);
        QVERIFY(form->RadioButton2->isChecked() && !form->RadioButton1->isChecked());
        QVERIFY(form->RadioButton2->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(form->RadioButton1->focusPolicy() & Qt::TabFocus));
    }

    // Flg is set directly on a window that is never shown, so no button is ticked along the way
    // and the row to copy must come from Flg itself. The same window serves every case, which
    // means each conversion also has to replace the rows of the one before.
    void convert() {
        const QString input = Q(cases::kConvertInput);
        for (const auto& [flg, copied] : cases::kConvertCopies) {
            // Put there anew for each case, so that a case that copies nothing can be told from
            // one that copies the same row as the case before.
            QApplication::clipboard()->setText("untouched");
            form_->Flg = flg;
            form_->Edit1->setText(input);
            form_->Button1->click();
            QCOMPARE(form_->Edit1->text(), input);
            for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc})
                QCOMPARE(CodeBoxOf(*form_, box)->text(), Q(cases::ConvertRow(box)));
            QCOMPARE(QApplication::clipboard()->text(),
                     copied ? Q(cases::ConvertRow(*copied)) : QString("untouched"));
            if (copied) // left selected whole
                QCOMPARE(CodeBoxOf(*form_, *copied)->selectedText(), Q(cases::ConvertRow(*copied)));
            QCOMPARE(form_->Flg, flg);
        }
    }

    // Converting twice shows that a row is replaced and not added to. Each group ends in a space,
    // the last one too. In this example the FANUC code is the JIS code plus 4000 hex: 日本 is 467C
    // 4B5C in JIS, and 867C 8B5C is expected in Edit4.
    void convertReplacesAndEmpties() {
        form_->Edit1->setText("日本");
        form_->Button1->click();
        form_->Button1->click();
        QCOMPARE(form_->Edit2->text(), QString("93FA 967B "));
        QCOMPARE(form_->Edit4->text(), QString("867C 8B5C "));
        // An empty input is converted like any other and empties the rows; it does not leave the
        // old ones standing.
        form_->Edit1->setText("");
        form_->Button1->click();
        for (quillan::LongLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4})
            QCOMPARE(box->text(), QString());
    }

    // Waits for the window to be active because QApplication::focusWidget is null while no window
    // of the program is. The focus is first moved to Edit4, and a click made by code does not move
    // it, so finding it in Edit1 shows that Clear put it there.
    void clear() {
        const auto form = ShownForm(2);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Edit1->setText("あA");
        form->Button1->click();
        form->Edit4->setFocus();
        // Set after the conversion, which with Flg 2 has just copied the JIS row. Clear must
        // neither empty the clipboard nor copy to it.
        QApplication::clipboard()->setText("kept");
        form->Button2->click();
        QCOMPARE(form->Edit1->text(), QString());
        for (quillan::LongLineEdit* box : {form->Edit2, form->Edit3, form->Edit4})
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

    // Closing hides the window but does not delete it: the test owns it through a unique_ptr and
    // still asks it for its visibility afterwards.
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
        QTest::addColumn<int>("ticked"); // 1-4, 0 for none
        for (const cases::StoredSettings& c : cases::kStoredSettings) {
            // The mark "-" keeps a missing file apart from an empty one. The choice is stored with
            // 1 added, so that 0 is free for no tick: a choice of value 2 becomes 3, which is
            // RadioButton3.
            QTest::newRow(c.name) << (c.file ? QString(c.file) : QString("-"))
                                  << QPoint(c.position.left, c.position.top) << c.flg
                                  << (c.ticked ? static_cast<int>(*c.ticked) + 1 : 0);
        }
        // The screen's work area is at (0, 0); a caption above it, or a place from a monitor
        // that is gone, comes back into it.
        QTest::newRow("caption above the screen") << "[Main]\nLeft=100\nTop=-40\nFlg=1\n"
                                                  << QPoint(100, 0) << 1 << 1;
        // The point (-1, -1) is a mark, not a place. The real one depends on the sizes of the
        // screen and the window frame, so the test works it out once the window exists.
        QTest::newRow("off every screen") << "[Main]\nLeft=30000\nTop=30000\nFlg=1\n"
                                          << QPoint(-1, -1) << 1 << 1;
    }

    void createReadsTheSettings() {
        QFETCH(QString, file);
        QFETCH(QPoint, position);
        QFETCH(int, flg);
        QFETCH(int, ticked);
        // Written before a second window is created, since settings are read in the constructor
        // and form_ had its turn in init.
        if (file != "-") WriteSettings(file.toStdString());
        auto created = std::make_unique<TForm1>();
        if (position == QPoint(-1, -1)) { // the farthest place where the frame fits
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            // The bottom right corner of a QRect lies inside it, hence the 1 taken off width and
            // height. With a work area 800 wide starting at 0 the last column is 799; a frame 362
            // wide then starts at 799 - 361 = 438 and fills 438 to 799 exactly.
            position = area.bottomRight() - QPoint(created->frameGeometry().width() - 1,
                                                   created->frameGeometry().height() - 1);
        }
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
        QTest::mouseClick(form_->RadioButton2, Qt::LeftButton);
        form_->close();
        // Compares the whole file, so the order of the keys and the line ends are fixed too. The
        // click on RadioButton2 is what makes Flg 2.
        QCOMPARE(ReadSettings(), std::string("[Main]\nTop=45\nLeft=123\nFlg=2\n"));

        // A stored value outside 0-3 is written back unchanged when no radio button was ticked.
        WriteSettings("[Main]\nFlg=7\n");
        // Created after the file was replaced, so it finds no Top or Left and opens at the default
        // (10, 10). On closing, the Flg line stays where it stood and the two missing keys are
        // added below it.
        auto form = ShownForm(7);
        form->close();
        QCOMPARE(ReadSettings(), std::string("[Main]\nFlg=7\nTop=10\nLeft=10\n"));
    }

    // CommitData is called with whether boxes may be shown, and saves the settings without closing
    // the window. The failing save is tried twice, first without leave and then with it: the first
    // must leave the list of messages empty, the second must add exactly one.
    void logOffWithoutInteractionOpensNoBox() {
        std::vector<std::string> shown;
        quillan::SetExceptionDisplay(
            [&](const std::exception& e) { shown.emplace_back(e.what()); });
        auto form = ShownForm(2);
        form->CommitData(false);
        QCOMPARE(ReadSettings(), std::string("[Main]\nTop=10\nLeft=10\nFlg=2\n"));

        WriteSettings("[Main]\nFlg=1\n");
        // Replaces all permission bits by the owner's right to read, so the next save meets a file
        // it may not write.
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
        form->CommitData(false);
        QVERIFY(shown.empty());
        form->CommitData(true); // with leave to interact, the failure is shown
        QCOMPARE(shown,
                 std::vector<std::string>{SettingsPath() + " に書き込めません (読み取り専用です)"});
        QCOMPARE(ReadSettings(), std::string("[Main]\nFlg=1\n"));
        std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all);
    }

    void aShowFromTheSystemRunsNoShowHandler() {
        // Restoring a minimised window sends a spontaneous show event; the show handler, which
        // ticks the radio button of Flg, runs only for the first show.
        auto form = ShownForm(1);
        form->Flg = 3;
        QShowEvent restored;
        // Marks the event as one that comes from the window system, which an event made by a
        // program is not. The helper is named for key events but works on any event. The call
        // after it goes through QObject because event is protected in QWidget and public there.
        QSpontaneKeyEvent::setSpontaneous(&restored);
        // Straight to the window: sendEvent would clear the spontaneous mark.
        static_cast<QObject*>(form.get())->event(&restored);
        // The window was shown with Flg 1 and Flg then changed to 3, so a second run of the show
        // handler would have moved the tick to RadioButton3.
        QVERIFY(form->RadioButton1->isChecked());
        QVERIFY(!form->RadioButton3->isChecked());
    }

    void aSettingsFileThatCannotBeUsedIsReportedAndKept_data() {
        // An index travels through the data table in place of the case itself, so the struct need
        // not be made known to Qt's type system.
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(cases::kSettingsProblems); ++i)
            QTest::newRow(cases::kSettingsProblems[i].name) << static_cast<int>(i);
    }

    // Said as the window opens and as it closes, and the window still closes; the file stays.
    void aSettingsFileThatCannotBeUsedIsReportedAndKept() {
        QFETCH(int, index);
        const cases::SettingsProblem& c = cases::kSettingsProblems[index];
        std::vector<std::string> shown;
        quillan::SetExceptionDisplay(
            [&](const std::exception& e) { shown.emplace_back(e.what()); });
        if (c.trouble == cases::SettingsTrouble::Folder) {
            // A folder with the name of the settings file can be neither read nor written as a
            // file, whatever its permissions are.
            QVERIFY(std::filesystem::create_directory(SettingsPath()));
        } else {
            WriteSettings(c.file);
            std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
        }
        // Runs on every way out, a failed check included. Permissions come back before the
        // removal, and both calls take an error code so that neither throws. The form below is
        // declared later and so destroyed earlier, while the file is still in the state the case
        // gave it.
        const auto restore = qScopeGuard([] {
            std::error_code ignored;
            std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all,
                                         ignored);
            std::filesystem::remove(SettingsPath(), ignored);
        });
        auto form = std::make_unique<TForm1>();
        std::vector<std::string> said;
        // An empty text in the case means that opening the window says nothing, and then the list
        // must be empty at this point.
        if (!c.saidAtOpen.empty()) said.push_back(SettingsPath() + std::string(c.saidAtOpen));
        QCOMPARE(shown, said);
        QCOMPARE(form->pos(), QPoint(c.position.left, c.position.top));
        QCOMPARE(form->Flg, c.flg);
        form->show();
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        form->Button3->click();
        QVERIFY(!form->isVisible());
        // The list is compared whole, with the opening message still in it. A message repeated by
        // the show or by the click on the radio button would therefore fail here.
        said.push_back(SettingsPath() + std::string(c.saidAtClose));
        QCOMPARE(shown, said);
        // A case without file content is the one with the folder, which must still be a folder
        // after the window tried to save.
        if (c.file) {
            QCOMPARE(ReadSettings(), std::string(c.file));
        } else {
            QVERIFY(std::filesystem::is_directory(SettingsPath()));
        }
    }

    // Both foreign characters take two UTF-16 units, yet each must become a single "?". The string
    // goes in with seven units and comes out with five, and the row shows one 3F for each mark.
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
        // The cursor stood at 1 and three characters went in, so it belongs at 4. The clipboard
        // text has four units; a cursor moved by that length would stand at 5, behind the B.
        QCOMPARE(form_->Edit1->cursorPosition(), 4);

        // Typed (as an input method commits it).
        form_->Edit1->setText("");
        form_->Edit1->insert("😀");
        QCOMPARE(form_->Edit1->text(), QString("?"));
        QCOMPARE(form_->Edit1->cursorPosition(), 1);

        // What code page 932 holds stays as it is.
        form_->Edit1->setText("〜−‖¥ⅰ髙①ｱ");
        // These characters are kept as typed. The box neither marks them nor swaps them for
        // look-alikes.
        QCOMPARE(form_->Edit1->text(), QString("〜−‖¥ⅰ髙①ｱ"));
    }

    // Registers the recorder for both schemes, so no browser or mail program starts. Such handlers
    // hold for the whole process and are taken out before the first check, because a check that
    // fails returns at once and would leave Qt pointing at a recorder that is gone.
    void homePageAndMailGoToTheOpener() {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        QDesktopServices::setUrlHandler("mailto", &recorder, "open");
        const AnsweredBox box = RunAnsweringBoxes([&] {
            form_->Menu_hp->trigger();
            form_->Menu_add->trigger();
            form_->Menu_hp->trigger(); // as often as the user likes
        });
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        // The home page macro holds the address without its scheme, which is joined on here at
        // compile time. The mail macro already carries its own.
        const QUrl home("https://" QUILLAN_HOME_PAGE);
        QCOMPARE(recorder.opened, (QList<QUrl>{home, QUrl(QUILLAN_MAIL), home}));
        QVERIFY2(!box.shown, qPrintable(box.text));
    }

    // Reads the box from a timer, since the menu action does not return until the box is closed.
    // What the checks need is copied out while the box is open; afterwards the pointer is compared
    // with null and not followed, as the box may be gone. RunAnsweringBoxes keeps the text alone,
    // which is too little here.
    void aboutBoxShowsNameVersionCopyrightAndIcon() {
        const auto form = ShownForm(0);
        QMessageBox* about = nullptr;
        QString title, text, informative;
        bool hasIcon = false;
        int width = 0;
        QTimer::singleShot(0, [&] {
            about = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!about) return;
            title = about->windowTitle();
            text = about->text();
            informative = about->informativeText();
            hasIcon = !about->iconPixmap().isNull();
            width = about->width();
            QCOMPARE(about->parentWidget(), form.get());
            about->accept();
        });
        form->Menu_ver->trigger();
        QVERIFY(about);
        QCOMPARE(title, QString("Quillan Ver1.06"));
        QCOMPARE(text, QString("Quillan Ver1.06"));
        QCOMPARE(informative, QString(QUILLAN_COPYRIGHT) + "\n\n" +
                                  "コピーした行は、Quillan の終了後はクリップボードマネージャーが"
                                  "ある場合にだけ残ります。");
        QVERIFY(hasIcon);
        QVERIFY(!form->windowIcon().isNull());
        // The title bar holds the title in a bold face beside an icon and three buttons.
        QFont bold = form->font();
        bold.setBold(true);
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        // The 150 pixels leave room for the icon and the buttons beside the title. Without that
        // room a window manager would cut the title short.
        QVERIFY2(width >= titleWidth + 150,
                 qPrintable(QString("%1 for a title of %2").arg(width).arg(titleWidth)));
    }

    void desktopShortcutStartsThisProgram() {
        TemporaryHome home;
        // The folder must exist beforehand, because the window does not make it;
        // aMissingDesktopFolderIsReported covers the case without it.
        QDir(home.path()).mkpath("Desktop");
        const AnsweredBox box = RunAnsweringBoxes([&] { form_->DeskTop_set->trigger(); });
        QVERIFY2(!box.shown, qPrintable(box.text)); // a shortcut that was made needs no word

        QFile entry(home.path() + "/Desktop/Quillan.desktop");
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        const QString program = QCoreApplication::applicationFilePath();
        // The line breaks on both sides make this match a whole line and not a part of one. The
        // quotes around the program keep a path with spaces together as one argument.
        QVERIFY2(text.contains("\nExec=\"" + program + "\"\n"), qPrintable(text));
        QVERIFY(text.contains("\nPath=" + QFileInfo(program).absolutePath() + "\n"));
    }

    // TemporaryHome makes the home folder but no Desktop in it, and this test adds none. The
    // message must name the folder that was looked for.
    void aMissingDesktopFolderIsReported() {
        TemporaryHome home;
        const AnsweredBox box = RunAnsweringBoxes([&] { form_->DeskTop_set->trigger(); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, "デスクトップのフォルダーがありません: " + home.path() + "/Desktop");
        QVERIFY(!QDir(home.path() + "/Desktop").exists()); // never made
    }

    void anOpenerThatFailsIsReported() {
        // The opener has no slot of that name, so handing it an address fails.
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("https", &recorder, "noSuchSlot");
        QDesktopServices::setUrlHandler("mailto", &recorder, "noSuchSlot");
        // Expects the warning Qt prints when the slot is not found; the test also fails if it
        // never comes. One call covers one warning, which is why it is repeated before the second
        // action.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("noSuchSlot"));
        const AnsweredBox home = RunAnsweringBoxes([&] { form_->Menu_hp->trigger(); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("noSuchSlot"));
        const AnsweredBox mail = RunAnsweringBoxes([&] { form_->Menu_add->trigger(); });
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(home.text, QString("ホームページを開けません: https://" QUILLAN_HOME_PAGE));
        QCOMPARE(mail.text, QString("メールを開けません: " QUILLAN_MAIL));
    }

    void inputBoxHasNoLengthLimit() {
        const QString longText(100000, QChar('A'));
        form_->Edit1->setText(longText);
        QCOMPARE(form_->Edit1->text().size(), longText.size());
    }

    void convertShowsEachRowFromItsStart_data() {
        QTest::addColumn<int>("flg");
        // Flg 0 copies no row, and 1 to 3 copy those of Edit2 to Edit4, so both sides of the
        // selection check below are reached.
        for (int flg = 0; flg <= 3; ++flg)
            QTest::addRow("Flg %d", flg) << flg;
    }
    // Checks the scroll position and not just the text. The worked sizes are 80 characters of four
    // digits and a space, 400 characters in a box 300 pixels wide, so a view left at the end would
    // show the last codes and hide the first.
    void convertShowsEachRowFromItsStart() {
        QFETCH(int, flg);
        const auto form = ShownForm(flg);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Rows far wider than their boxes, converted twice so a view could stay at the end.
        form->Edit1->setText(QString(60, QChar(u'あ')));
        form->Button1->click();
        form->Edit1->setText(QString(80, QChar(u'い')));
        form->Button1->click();
        quillan::LongLineEdit* const boxes[] = {form->Edit2, form->Edit3, form->Edit4};
        for (int i = 0; i < 3; ++i) {
            quillan::LongLineEdit* box = boxes[i];
            // The view is scrolled during painting, so without this the cursor rectangle below
            // could still be that of the state before the conversion.
            box->grab(); // a paint scrolls the view to the cursor
            QCOMPARE(box->cursorPosition(), 0);
            // Where the cursor is drawn: left of the box when the view is scrolled past it.
            const int cursorX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            // A quarter of the width, 75 of 300 pixels, allows for margins while still catching a
            // scrolled view. The absolute value catches a cursor far off to the left, where its
            // position is negative.
            QVERIFY2(
                std::abs(cursorX) < box->width() / 4,
                qPrintable(
                    QString("%1 scrolled: cursor at x=%2").arg(box->objectName()).arg(cursorX)));
            // Flg counts from 1 in the order of the boxes, so 0 matches none and each box must
            // then be without a selection.
            if (i + 1 == flg) {
                QCOMPARE(box->selectionStart(), 0);
                // The whole row is selected although the cursor is at 0, so the selection has to
                // run from the end back to the start. Selecting forwards would put the cursor at
                // the end and scroll the view there.
                QCOMPARE(box->selectedText(), box->text()); // still wholly selected
                QCOMPARE(QApplication::clipboard()->text(), box->text());
            } else {
                QVERIFY(!box->hasSelectedText());
            }
        }
    }

    void codeRowToolTip_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<int>("maxGroups");
        QTest::addColumn<QString>("tip");
        // The tables count groups in unsigned sizes, while the function and the data columns take
        // int, hence the casts.
        for (const cases::RowTip& c : cases::kRowTips) {
            QTest::newRow(c.name) << Q(c.row) << static_cast<int>(c.groupsPerLine)
                                  << static_cast<int>(c.maxGroups) << Q(c.tip);
        }
    }

    void codeRowToolTip() {
        QFETCH(QString, row);
        QFETCH(int, perLine);
        QFETCH(int, maxGroups);
        QFETCH(QString, tip);
        // Tries the function with whatever limits the case has. The boxes use one fixed pair of
        // limits, so just the cases with that pair can be tried on them as well.
        QCOMPARE(quillan::CodeRowToolTip(row, perLine, maxGroups), tip);
        // A code box shows it for a row typed or pasted there, at the windows' wrapping.
        if (perLine == int(cases::kTipGroupsPerLine) && maxGroups == int(cases::kTipMaxGroups)) {
            for (quillan::LongLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4}) {
                box->setText(row);
                QCOMPARE(box->toolTip(), tip);
            }
        }
    }

    void codeBoxesShowTheirWholeRowOnHover() {
        for (const cases::ConvertedTip& c : cases::kConvertedTips) {
            form_->Edit1->setText(Q(cases::ConvertedTipInput(c)));
            form_->Button1->click();
            for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc}) {
                // Compared inside QVERIFY2 so that a failure can name the case, since the loop
                // runs over many of them within one test.
                QVERIFY2(CodeBoxOf(*form_, box)->toolTip() ==
                             Q(cases::ConvertedTipText(c, c.groups[static_cast<int>(box)])),
                         c.name);
            }
        }

        // The tip follows a row edited by hand, and goes with it.
        form_->Edit3->setText("41 42 ");
        // The space after the last group is in the row but not in the tip.
        QCOMPARE(form_->Edit3->toolTip(), QString("41 42"));
        form_->Button2->click();
        for (quillan::LongLineEdit* box : {form_->Edit2, form_->Edit3, form_->Edit4})
            QCOMPARE(box->toolTip(), QString());
    }

    void enterInTheInputBoxConverts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad key differs from Return in its key code and also carries the keypad modifier,
        // as a real key press does. Code that asks for no modifiers at all would miss it.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterInTheInputBoxConverts() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto form = ShownForm(1);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QApplication::clipboard()->setText("untouched");
        form->Edit1->setText("あA");
        QTest::keyClick(form->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Flg is 1, so Enter must do all that the button does: fill the rows and copy the first of
        // them.
        QCOMPARE(form->Edit2->text(), QString("82A0 41 "));
        QCOMPARE(QApplication::clipboard()->text(), QString("82A0 41 "));
        QCOMPARE(form->Edit1->text(), QString("あA")); // nothing else took the key
        QVERIFY(form->isVisible());
    }

    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Two keys on each of three buttons give six rows, each with a window of its own. That
        // matters for Button3, which closes it.
        for (const char* button : {"Button1", "Button2", "Button3"}) {
            QTest::addRow("%s Return", button)
                << QString(button) << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s keypad Enter", button)
                << QString(button) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }

    void enterOnAFocusedButtonPressesIt() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const auto form = ShownForm(0);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Edit1->setText("A");
        auto* pushButton = form->findChild<QPushButton*>(button);
        // With neither property set, Qt will not press the button for Enter by way of a dialog's
        // default button, so the window has to see to it.
        QVERIFY(!pushButton->isDefault() && !pushButton->autoDefault());
        QSignalSpy clicked(pushButton, &QPushButton::clicked);
        pushButton->setFocus();
        QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one click. A key handled by both the button and the window would count twice and
        // convert or clear twice.
        QCOMPARE(clicked.count(), 1);
        if (button == "Button1") QCOMPARE(form->Edit2->text(), QString("41 "));
        if (button == "Button2") QCOMPARE(form->Edit1->text(), QString());
        if (button == "Button3") QVERIFY(!form->isVisible());
    }

    // Sends the key straight to the button, so the missing focus does not matter and the modifier
    // alone decides that nothing is pressed.
    void aModifiedEnterOnAButtonDoesNothing() {
        const auto form = ShownForm(0);
        QSignalSpy clicked(form->Button1, &QPushButton::clicked);
        QTest::keyClick(form->Button1, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(form->Button1, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(clicked.count(), 0);
    }

    // A paste at the cursor, over a selection and at the end: what the box keeps goes in, the
    // cursor after it.
    void pasteKeepsTheFirstLine() {
        struct Place {
            int start, length; // length 0: the cursor stands at start
        };
        // Each text is pasted at three places in "ABC": between A and B, over the selected B, and
        // at the end. If the box keeps "x", the results are "AxBC", "AxC" and "ABCx", with the
        // cursor at 2, 2 and 4.
        for (const cases::Incoming& c : cases::kIncoming) {
            const QString kept = Q(c.kept);
            for (const auto& [start, length] : {Place{1, 0}, Place{1, 1}, Place{3, 0}}) {
                form_->Edit1->setText("ABC");
                if (length > 0) {
                    form_->Edit1->setSelection(start, length);
                } else {
                    form_->Edit1->setCursorPosition(start);
                }
                QApplication::clipboard()->setText(Q(c.text));
                form_->Edit1->paste();
                // The expected text is built by QString itself; with a length of 0 replace merely
                // inserts, so one line serves all three places.
                QCOMPARE(form_->Edit1->text(), QString("ABC").replace(start, length, kept));
                QCOMPARE(form_->Edit1->cursorPosition(), start + kept.size());
            }
        }
    }

    void setAndInsertKeepTheFirstLine() {
        // A carriage return and line feed end the first line together, and neither stays in the
        // box. Text that begins with a line break has an empty first line, so the next check
        // expects an empty box and not the "b".
        form_->Edit1->setText("a\r\nb");
        QCOMPARE(form_->Edit1->text(), QString("a"));
        form_->Edit1->setText("\nb");
        QCOMPARE(form_->Edit1->text(), QString());
        form_->Edit1->setText("AB");
        form_->Edit1->setCursorPosition(1);
        form_->Edit1->insert("c\nd");
        QCOMPARE(form_->Edit1->text(), QString("AcB"));

        // What a spreadsheet cell leaves on the clipboard never reaches the rows as 0D 0A.
        form_->Edit1->setText("");
        QApplication::clipboard()->setText("12\r\n");
        form_->Edit1->paste();
        form_->Button1->click();
        QCOMPARE(form_->Edit2->text(), QString("31 32 "));
    }

    void fanucMark_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("mark"); // empty: no mark
        // The expected mark is built from the characters the case lists. An empty result means no
        // mark and sends the test down its short path.
        for (const cases::FanucMark& c : cases::kFanucMarks)
            QTest::newRow(c.name) << Q(c.input) << Q(cases::FanucMarkText(c.listed));
    }

    // Covers the mark from its appearance to its end. The normal colour is read before the first
    // conversion, so the test does not depend on the palette of the style in use.
    void fanucMark() {
        QFETCH(QString, input);
        QFETCH(QString, mark);
        const QColor normal = form_->Edit4->palette().color(QPalette::Text);
        form_->Edit1->setText(input);
        form_->Button1->click();
        if (mark.isEmpty()) {
            QCOMPARE(form_->Edit4->palette().color(QPalette::Text), normal);
            QCOMPARE(form_->Edit4->toolTip(), form_->Edit4->text().trimmed()); // the row alone
            return;
        }
        QCOMPARE(form_->Edit4->palette().color(QPalette::Text), QColor(Qt::red));
        // The highlight matters as well, because a copied row is left selected and would otherwise
        // hide its red text under the selection's colours.
        const QColor selected = form_->Edit4->palette().color(QPalette::Highlight);
        QVERIFY(selected.red() >
                2 * std::max(selected.green(), selected.blue())); // red selected too
        // The mark, a blank line, then the row.
        QCOMPARE(form_->Edit4->toolTip(), mark + "\n\n" + form_->Edit4->text().trimmed());
        QCOMPARE(form_->Edit2->palette().color(QPalette::Text), normal); // only the FANUC row
        QCOMPARE(form_->Edit2->toolTip(), form_->Edit2->text().trimmed());

        // The mark goes when the next Convert finds every character inside, and on Clear.
        form_->Edit1->setText(Q(cases::kFanucClean));
        form_->Button1->click();
        QCOMPARE(form_->Edit4->palette().color(QPalette::Text), normal);
        // Edit2 is never marked, so its highlight stands for the normal one.
        QCOMPARE(form_->Edit4->palette().color(QPalette::Highlight),
                 form_->Edit2->palette().color(QPalette::Highlight));
        QCOMPARE(form_->Edit4->toolTip(), Q(cases::kFanucCleanRow));
        // Converts the marked input once more, because the clean conversion has already taken the
        // mark away and Clear would have nothing left to remove.
        form_->Edit1->setText(input);
        form_->Button1->click();
        form_->Button2->click();
        QCOMPARE(form_->Edit4->palette().color(QPalette::Text), normal);
        QCOMPARE(form_->Edit4->toolTip(), QString());
    }

    void fanucMarkListsFiftyAtMost() {
        form_->Edit1->setText(Q(cases::FanucMarkCapInput()));
        form_->Button1->click();
        const QStringList tip = form_->Edit4->toolTip().split('\n');
        // One line stands ahead of the list, so the last character listed has the index of the cap
        // itself and the line saying that there are more follows directly. value gives an empty
        // string for a line that does not exist, which fails the comparison in place of stopping
        // the program.
        QCOMPARE(tip.value(int(cases::kFanucMarkCapListed)), Q(cases::kFanucMarkCapLastListed));
        QCOMPARE(tip.value(int(cases::kFanucMarkCapListed) + 1), Q(quillan::ui::text::kMore));
    }

    void charTableLists_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("tsv");
        QTest::addColumn<QList<int>>("redRows");
        // The text expected on the clipboard serves as the expected content of the table too, so
        // the two cannot drift apart.
        for (const cases::CharTableListing& c : cases::kCharTableListings) {
            QList<int> red;
            for (const std::size_t row : c.redRows)
                red << static_cast<int>(row);
            QTest::newRow(c.name) << Q(c.input) << Q(cases::CharTableCopy(c, "\n")) << red;
        }
    }

    void charTableLists() {
        QFETCH(QString, input);
        QFETCH(QString, tsv);
        QFETCH(QList<int>, redRows);
        form_->Edit1->setText(input);
        form_->Menu_table->trigger();
        auto* dialog = form_->findChild<quillan::CharTableDialog*>("CharTableDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->parentWidget(), form_.get());
        auto* view = dialog->findChild<QTableView*>("charTable");
        QVERIFY(view);
        const QAbstractItemModel* model = view->model();

        // The view shows the same cells as the copy, under Japanese headings.
        const QStringList lines = tsv.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(model->rowCount(), lines.size() - 1);
        QStringList headings;
        for (int column = 0; column < model->columnCount(); ++column)
            headings << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headings,
                 (QStringList{"文字", "Unicode", "SJIS", "JIS", "区点", "FANUC", "種別"}));
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            QCOMPARE(cells.join('\t'), lines[row + 1]);
            const QVariant colour = model->index(row, 0).data(Qt::ForegroundRole);
            // A row in the normal colour may give no value at all for this role. Validity is asked
            // first, since an invalid value would be read as a default brush.
            const bool red = colour.isValid() && colour.value<QBrush>().color() == Qt::red;
            QCOMPARE(red, redRows.contains(row));
        }

        // Set before the click, so the copy seen afterwards must come from the button and not from
        // opening the window.
        QApplication::clipboard()->setText("untouched");
        auto* copy = dialog->findChild<QPushButton*>("copyButton");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QString("コピー"));
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), tsv);
    }

    void charTableFollowsTheInputBox_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(cases::kCharTableFollows); ++i)
            QTest::newRow(cases::kCharTableFollows[i].name) << static_cast<int>(i);
    }

    // The watch on the model starts after the window has opened, so the filling on opening is not
    // counted. The typed texts follow one another without a return to the event loop, so the delay
    // cannot run out between them: the table still has its first row right after, and then changes
    // by a single reset.
    void charTableFollowsTheInputBox() {
        QFETCH(int, index);
        const cases::CharTableFollow& c = cases::kCharTableFollows[index];
        form_->Edit1->setText(Q(c.opened));
        form_->Menu_table->trigger();
        auto* dialog = form_->findChild<quillan::CharTableDialog*>("CharTableDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->Model()->rowCount(), 1);
        // Typing refreshes the table once, after the keys pause, not once a key.
        QSignalSpy resets(dialog->Model(), &QAbstractItemModel::modelReset);
        for (const std::u16string_view typed : c.typed)
            form_->Edit1->setText(Q(typed));
        QCOMPARE(dialog->Model()->rowCount(), 1);
        QTRY_COMPARE(dialog->Model()->rowCount(), int(c.rows));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(dialog->Model()->index(int(c.rows) - 1, 0).data().toString(), Q(c.lastCharacter));
        QCOMPARE(dialog->findChild<QLabel*>("summary")->text(), Q(c.summary));
        // Closing keeps the dialog as a child of the main window. Opening it again must reuse it,
        // or the search would find two.
        dialog->close();
        form_->Menu_table->trigger(); // the same window again, up to date
        QCOMPARE(form_->findChildren<quillan::CharTableDialog*>().size(), 1);
        QCOMPARE(dialog->Model()->rowCount(), int(c.rows));
    }

    void decodeWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("problems");
        // Indexed by the value of the case's kind, so the names have to stand in the order of that
        // enumeration.
        const char* const kinds[] = {"sjisRow", "jisRow", "fanucRow"};
        for (const cases::Decoded& c : cases::kDecoded) {
            const QString problems = Q(c.problems);
            QTest::newRow(c.name) << kinds[static_cast<int>(c.kind)] << Q(c.row) << Q(c.text)
                                  << problems.split('\n', Qt::SkipEmptyParts);
        }
    }

    void decodeWindow() {
        QFETCH(QString, kind);
        QFETCH(QString, row);
        QFETCH(QString, text);
        QFETCH(QStringList, problems);
        form_->Menu_decode->trigger();
        auto* dialog = form_->findChild<QDialog*>("DecodeDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        auto* rowBox = dialog->findChild<QLineEdit*>("codeRow");
        auto* decoded = dialog->findChild<QLineEdit*>("decodedText");
        auto* problemList = dialog->findChild<QPlainTextEdit*>("problems");
        auto* sjis = dialog->findChild<QRadioButton*>("sjisRow");
        QVERIFY(rowBox && decoded && problemList && sjis);
        QVERIFY(sjis->isChecked()); // the default
        QVERIFY(decoded->isReadOnly());

        // The kind is chosen before the row is set, so the result must already follow the new kind
        // when the row arrives.
        dialog->findChild<QRadioButton*>(kind)->click();
        rowBox->setText(row);
        QCOMPARE(decoded->text(), text);
        const QString listed = problemList->toPlainText();
        // Splitting an empty string gives a list with one empty entry, not an empty list, so the
        // case without problems is treated apart.
        QCOMPARE(listed.isEmpty() ? QStringList() : listed.split('\n'), problems);
    }

    void decodeWindowFollowsTheKind() {
        form_->Menu_decode->trigger();
        auto* dialog = form_->findChild<QDialog*>("DecodeDialog");
        QVERIFY(dialog);
        auto* rowBox = dialog->findChild<QLineEdit*>("codeRow");
        auto* decoded = dialog->findChild<QLineEdit*>("decodedText");
        auto* problemList = dialog->findChild<QPlainTextEdit*>("problems");
        // The same four digits read differently by kind. In Shift JIS 24 is no lead byte, so the
        // row gives a replacement mark and a problem; in JIS 2422 is あ.
        rowBox->setText("2422");
        QCOMPARE(decoded->text(), QString("〓")); // 24 opens no double-byte character
        QVERIFY(!problemList->toPlainText().isEmpty());
        // The row reads cleanly as JIS: the window says so, and one click takes it.
        auto* cleanAs = dialog->findChild<QLabel*>("cleanAs");
        auto* readAs = dialog->findChild<QPushButton*>("readAs");
        QVERIFY(cleanAs && readAs);
        QVERIFY(cleanAs->isVisible());
        QCOMPARE(cleanAs->text(), QString("JIS として読むと問題はありません"));
        readAs->click();
        QVERIFY(dialog->findChild<QRadioButton*>("jisRow")->isChecked());
        QCOMPARE(decoded->text(), QString("あ"));
        QCOMPARE(problemList->toPlainText(), QString());
        // The offer disappears once it has been taken, as there is no problem left that another
        // kind would solve.
        QVERIFY(!cleanAs->isVisible());
        QVERIFY(!readAs->isVisible());
        // Problems wrap instead of running off the right edge.
        QCOMPARE(problemList->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        // Enter in the row box leaves the window open.
        QTest::keyClick(rowBox, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
    }

    // It opens on the row the main window copies, beside the main window, with the focus in
    // its row box, and either window can come to the front.
    void decodeWindowOpensOnTheCopiedRowBesideTheWindow() {
        // Shown first, because the show places the main window and the dialog finds its place from
        // there.
        form_->show();
        form_->Flg = 3;
        form_->Menu_decode->trigger();
        auto* dialog = form_->findChild<QDialog*>("DecodeDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QRadioButton*>("fanucRow")->isChecked());
        QCOMPARE(dialog->windowType(), Qt::Window);
        // Beside means that the frames, title bars included, do not overlap.
        QVERIFY(!dialog->frameGeometry().intersects(form_->frameGeometry()));
        // Moves the focus off the row box on purpose, so that finding it there after the second
        // opening shows that opening sets it each time.
        dialog->findChild<QRadioButton*>("fanucRow")->setFocus();
        dialog->close();
        // An odd offset from the first place: a dialog placed anew on opening would land where it
        // was before and fail the comparison. The kind is taken afresh from Flg, while the
        // position is left to the user.
        dialog->move(dialog->pos() + QPoint(7, 5)); // where the user left it
        const QPoint left = dialog->pos();
        form_->Flg = 2;
        form_->Menu_decode->trigger();
        QVERIFY(dialog->findChild<QRadioButton*>("jisRow")->isChecked());
        QCOMPARE(dialog->pos(), left);
        // Asks the dialog for its own focus widget, which is known even when the window is not the
        // active one.
        QCOMPARE(dialog->focusWidget(), dialog->findChild<QLineEdit*>("codeRow"));
    }

    // What became "?" as it came in is said at the input box, in its tooltip, with no box to
    // click away; Clear takes it away.
    void theInputBoxSaysWhatBecameAQuestionMark() {
        form_->Edit1->setText("a😀éカ\u3099");
        // カ followed by the combining voiced sound mark is joined to ガ, which code page 932 holds,
        // so it is neither marked nor listed. The other two have no such form and become one "?"
        // each.
        QCOMPARE(form_->Edit1->text(), QString("a??ガ"));
        QCOMPARE(form_->Edit1->toolTip(),
                 QString("コードページ932にない文字を「?」にしました: 😀 U+1F600、é U+00E9"));
        form_->Button2->click();
        QCOMPARE(form_->Edit1->toolTip(), QString());
    }

    // The message table window, as a person uses it: open a file, see the rows, a line over the
    // limit turns red, save; the limit stays in the settings file beside the window's keys.
    void messageTableOpensConvertsAndSaves() {
        RemoveSettings();
        QTemporaryDir dir;
        const QString source = dir.filePath("table.txt");
        {
            // The inner block closes the file before the dialog opens it, so the content has
            // reached the disk.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The four escaped bytes are 日本 in Shift JIS. The line starting with %@ is not a
            // message, which is why the table has two rows for three lines.
            file.write("%@4\r\n%MA1,1000,1,\x93\xFA\x96\x7B\r\n%MA2,1001,1,ABC\r\n");
        }
        form_->Menu_messages->trigger();
        auto* dialog = form_->MessageTable();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowType(), Qt::Window);
        QCOMPARE(dialog->windowTitle(), QString("メッセージ表"));
        dialog->OpenFile(source);
        auto* view = dialog->findChild<QTableView*>("messageTable");
        const QAbstractItemModel* model = view->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 2).data().toString(), QString("日本"));
        QCOMPARE(model->index(0, 3).data().toString(), QString("@02467C4B5C01@"));
        // The converted text is "@02", the JIS codes 467C and 4B5C, and "01@": 3 + 8 + 3 = 14
        // bytes.
        QCOMPARE(model->index(0, 4).data().toString(), QString("14"));
        const auto red = [&](int row) {
            const QVariant colour = model->index(row, 0).data(Qt::ForegroundRole);
            return colour.isValid() && colour.value<QBrush>().color() == Qt::red;
        };
        QVERIFY(!red(0));
        // Typed as an IME in full-width mode types it; Enter applies it, and the window stays.
        auto* limit = dialog->findChild<QLineEdit*>("limit");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        limit->setFocus();
        QInputMethodEvent typed; // what an IME commits
        // The digits are full-width and arrive as one committed string, without key presses. They
        // must come out as plain "10", and the limit then puts the row of 14 bytes over it while
        // "ABC" stays below.
        typed.setCommitString(QString("１０"));
        QApplication::sendEvent(limit, &typed);
        QTest::keyClick(limit, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(limit->text(), QString("10"));
        QVERIFY(red(0));
        QVERIFY(!red(1));
        QCOMPARE(model->index(0, 5).data().toString(),
                 QString("上限のバイト数を超えています (14 バイト、上限 10)"));
        QVERIFY(ReadSettings().find("MessageMaxBytes=10") != std::string::npos);
        // F8 goes to the row over the limit; the filter shows only rows with a problem.
        QTest::keyClick(view, Qt::Key_F8);
        QCOMPARE(view->currentIndex().row(), 0);
        dialog->findChild<QCheckBox*>("problemsOnly")->setChecked(true);
        QCOMPARE(model->rowCount(), 1);
        dialog->findChild<QCheckBox*>("problemsOnly")->setChecked(false);
        // What the limit counts: the text's characters, kept beside it.
        auto* limitOn = dialog->findChild<QComboBox*>("limitOn");
        limitOn->setCurrentIndex(2);
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the test sends it itself.
        emit limitOn->activated(2);
        // Counted as characters of the original text, 日本 is 2 and well under the limit of 10, so
        // the same row is no longer red.
        QVERIFY(!red(0));
        QVERIFY(ReadSettings().find("MessageLimitOn=2") != std::string::npos);
        limitOn->setCurrentIndex(0);
        emit limitOn->activated(0);

        const QString saved = dir.filePath("saved.txt");
        dialog->SaveAs(saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first line, the line ends and the message that needed no conversion come back byte
        // for byte; the one changed part is the converted text.
        QCOMPARE(file.readAll(),
                 QByteArray("%@4\r\n%MA1,1000,1,@02467C4B5C01@\r\n%MA2,1001,1,ABC\r\n"));

        // Lines pasted from a spreadsheet: the last tab-separated column is the text.
        QApplication::clipboard()->setText("1\tあ\n2\tB\n");
        dialog->findChild<QPushButton*>("pasteButton")->click();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 3).data().toString(), QString("@02242201@"));
        // How to save a pasted table is offered, the system's way first; a file keeps its own.
        auto* pastedForm = dialog->findChild<QComboBox*>("pastedForm");
        QVERIFY(!pastedForm->isHidden());
        QCOMPARE(pastedForm->currentText(), QString("UTF-8、LF"));
        dialog->findChild<QPushButton*>("copyAllButton")->click();
        // The column ahead of the text is kept, so the result can be pasted back over the same
        // cells.
        QCOMPARE(QApplication::clipboard()->text(), QString("1\t@02242201@\n2\tB\n"));
        dialog->hide();
        RemoveSettings();
    }

    void theInputsMessageFormIsOneMenuItemAway() {
        form_->Edit1->setText("ｱ漢A");
        QApplication::clipboard()->setText("untouched");
        form_->Menu_pmc->trigger();
        // One pair of @ signs holds the whole coded part: B1 for the half-width ｱ, then 02, the
        // JIS code 3441 of 漢, and 01. The plain A follows outside.
        QCOMPARE(QApplication::clipboard()->text(), QString("@B102344101@A"));
        QCOMPARE(form_->Menu_pmc->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    }

    void charTableOpensBesideTheWindowWithEveryColumnShowing() {
        form_->show();
        form_->Edit1->setText("髙①");
        form_->Menu_table->trigger();
        auto* dialog = form_->CharTable();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowType(), Qt::Window);
        QVERIFY(!dialog->frameGeometry().intersects(form_->frameGeometry()));
        auto* view = dialog->findChild<QTableView*>("charTable");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const int shown = view->viewport()->width();
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QHeaderView* header = view->horizontalHeader();
            // The right edge of each column must lie within the viewport, so the table opens
            // without a need to scroll sideways.
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <= shown,
                     qPrintable(QString("column %1").arg(column)));
            // The widest cell of the column fits its section.
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QString cell = view->model()->index(row, column).data().toString();
                // Strictly less, since a cell also needs a margin; text as wide as its section
                // would be cut short with dots.
                QVERIFY(view->fontMetrics().horizontalAdvance(cell) < header->sectionSize(column));
            }
        }
        // Ctrl+C copies the selected rows whole, under the window's headers.
        view->selectRow(1);
        QApplication::clipboard()->setText("untouched");
        QTest::keySequence(view, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("文字\tUnicode\tSJIS\tJIS\t区点\tFANUC\t種別\n"
                         "①\tU+2460\t8740\t2D21\t13-01\t6D21\tNEC特殊文字\n"));
    }
};

// Supplies main with a QApplication and runs the slots of the class. The moc file is included
// after it because the classes with Q_OBJECT are defined in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
