// The Qt window's part of the profile: その他 > プロファイル… opens a modal choice whose item goes
// to the shared behaviour, a list file comes from a file chooser, the FANUC row shows what the
// behaviour marks, and the message table's 異体字に置き換え reaches its rows.
#include "cp932_line_edit.h"
#include "long_line_edit.h"
#include "main_window.h"
#include "message_table_dialog.h"

#include "quillan/settings.h"
#include "quillan/ui/incoming_text.h"
#include "quillan/ui/texts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

using quillan::TForm1;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The error_code overload reports failure instead of throwing, so a settings file that does not
// exist is no problem here.
void RemoveSettings() {
    std::error_code ignored;
    std::filesystem::remove(quillan::CurrentSettingsPath(), ignored);
}

// Runs `answer` on the modal widget of type T that `action` opens, inside its own loop.
template <typename T>
bool AnswerModal(const std::function<void()>& action, const std::function<void(T&)>& answer) {
    // Stays false when no modal widget of type T is active as the timer fires. T has to match the
    // widget that opens, because one of another type is left unanswered.
    bool answered = false;
    // Queued before action() runs, because a modal opened there keeps action() from returning
    // until it closes. The timer then fires inside the modal's own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            answered = true;
            answer(*modal);
        }
    });
    action();
    // When action() opened nothing, the timer is still pending. It has to fire here, while the
    // locals it captured by reference are alive.
    QCoreApplication::processEvents();
    return answered;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, so every
// test gets its own window and no settings file from the one before.
class ProfileChoiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;

private slots:
    void init() {
        // Must come before the window is built, so that a profile saved by an earlier run cannot
        // reach it.
        RemoveSettings();
        form_ = std::make_unique<TForm1>();
        form_->show();
    }
    void cleanup() {
        // The window goes first, so that settings written while it closes would be removed too.
        form_.reset();
        RemoveSettings();
    }

    void theMenuItemOffersTheProfilesAndTheChoiceMarksTheFanucRow() {
        form_->Edit1->setText("ab");
        form_->Button1->click();
        // The starting point for the later checks: with no profile chosen, "ab" is not reported as
        // lying outside one.
        QVERIFY(form_->Edit4->toolTip().indexOf(Q(quillan::ui::text::kProfileUnheldBefore)) < 0);

        QStringList offered;
        QString selected;
        const bool answered =
            AnswerModal<QInputDialog>([&] { form_->Menu_profile->trigger(); },
                                      [&](QInputDialog& dialog) {
                                          QCOMPARE(dialog.objectName(), QString("ProfileDialog"));
                                          QCOMPARE(dialog.windowTitle(), QString("プロファイル"));
                                          // Copied out of the dialog so that the checks can be
                                          // made after it has closed.
                                          offered = dialog.comboBoxItems();
                                          selected = dialog.textValue();
                                          QVERIFY(!dialog.isComboBoxEditable());
                                          // Item 1 is ISO 840, as the tooltip below shows. value()
                                          // gives an empty string when the index is out of range,
                                          // so a short list fails at the size check instead of
                                          // asserting here.
                                          dialog.setTextValue(offered.value(1));
                                          dialog.accept();
                                      });
        QVERIFY(answered);
        QCOMPARE(offered.size(), 3);
        QCOMPARE(selected, offered.value(0));
        QCOMPARE(offered.value(2), QString("文字リストのファイルを開く…"));

        // The FANUC row follows at once: under ISO 840 lower-case letters are marked.
        const QStringList tip = form_->Edit4->toolTip().split('\n');
        QCOMPARE(tip.value(0), QString("プロファイル「ISO 840」にない文字:"));
        QCOMPARE(tip.value(1), QString("a U+0061 61 (ASCII)"));
        QCOMPARE(form_->Edit4->palette().color(QPalette::Text), QColor(Qt::red));
        // The choice must already be in the settings file while the window is still open, not only
        // once it closes.
        QVERIFY(QString::fromStdString([] {
                    std::ifstream in(quillan::CurrentSettingsPath());
                    return std::string(std::istreambuf_iterator<char>(in), {});
                }())
                    .contains("Profile=iso840"));
    }

    void aListFileComesFromTheFileChooser() {
        QTemporaryDir dir;
        const QString list = dir.filePath("kanji.txt");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the chooser opens it.
        std::ofstream(list.toStdString(), std::ios::binary) << "関東\n";

        // The list item, then the chooser with the file's name typed in.
        bool chooserAnswered = false;
        // AnswerModal handles one modal, but here a single trigger() opens two in turn, so the
        // timers are nested.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Queued while the choice is still open. It fires only after accept() below has let
            // the choice close and the chooser runs its own loop.
            QTimer::singleShot(0, [&] {
                auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!chooser) return;
                chooserAnswered = true;
                chooser->selectFile(list);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(chooser, "accept");
            });
            dialog->setTextValue(dialog->comboBoxItems().value(2));
            dialog->accept();
        });
        form_->Menu_profile->trigger();
        QCoreApplication::processEvents();
        QVERIFY(chooserAnswered);

        form_->Edit1->setText("關東");
        form_->Button1->click();
        const QStringList tip = form_->Edit4->toolTip().split('\n');
        // The heading takes the file's name and its character count: 関 and 東 make 2, and the line
        // break is not counted.
        QCOMPARE(tip.value(0), QString("プロファイル「kanji.txt (2 文字)」にない文字:"));
        // 東 is in the list and is not reported. 關 is not, and its line offers 関, which the list
        // does hold.
        QCOMPARE(tip.value(1), QString("關 U+95DC E890 (JIS第2水準)  關 → 関"));
    }

    // 異体字に置き換え in the message table: the Chinese line is written with its variants.
    void theMessageTablePutsInVariantsWhenTicked() {
        form_->Menu_messages->trigger();
        auto* dialog = form_->MessageTable();
        QVERIFY(dialog);
        QApplication::clipboard()->setText("%MA1,1000,1,压力过高\n");
        dialog->findChild<QPushButton*>("pasteButton")->click();
        const QAbstractItemModel* model = dialog->findChild<QTableView*>("messageTable")->model();
        // Column 3 holds the converted message and column 5 the remarks. One character without a
        // code empties the whole of column 3, although 力 and 高 could be converted.
        QCOMPARE(model->index(0, 3).data().toString(), QString());
        QCOMPARE(model->index(0, 5).data().toString(),
                 QString("1 文字目 「压」: コードページ932にない文字です (压 → 壓) / "
                         "3 文字目 「过」: コードページ932にない文字です (过 → 過)"));
        auto* variants = dialog->findChild<QCheckBox*>("replaceVariants");
        QCOMPARE(variants->text(), QString("異体字に置き換え"));
        variants->setChecked(true);
        // 壓力過高 becomes four two-byte codes, 545A 4E4F 3261 3962, between @02 and 01@.
        QCOMPARE(model->index(0, 3).data().toString(), QString("@02545A4E4F3261396201@"));
        QCOMPARE(model->index(0, 5).data().toString(), QString("置き換えました: 压 → 壓、过 → 過"));
        // Unticking must bring back the earlier result, so the replacement may not overwrite the
        // pasted text for good.
        variants->setChecked(false);
        QCOMPARE(model->index(0, 3).data().toString(), QString());
    }

    // この行を置き換え: the selected row's variants go in, the other row stays; with no row
    // selected the window says so.
    void theMessageTablePutsInTheSelectedRowsVariants() {
        form_->Menu_messages->trigger();
        auto* dialog = form_->MessageTable();
        QVERIFY(dialog);
        auto* replaceRow = dialog->findChild<QPushButton*>("replaceRow");
        QCOMPARE(replaceRow->text(), Q(quillan::ui::text::kReplaceRow));
        QVERIFY2(!replaceRow->isEnabled(), "no table yet");
        QApplication::clipboard()->setText("%MA1,1000,1,压力\n%MA2,1001,1,过高\n");
        dialog->findChild<QPushButton*>("pasteButton")->click();
        QVERIFY(replaceRow->isEnabled());
        auto* list = dialog->findChild<QTableView*>("messageTable");
        QString said;
        // No row is selected after the paste, so the click opens a message box and returns only
        // once that is answered.
        QVERIFY(AnswerModal<QMessageBox>([&] { replaceRow->click(); },
                                         [&](QMessageBox& box) {
                                             said = box.text();
                                             box.accept();
                                         }));
        QCOMPARE(said, Q(quillan::ui::text::kChooseRowToReplace));
        // Rows count from 0, so this is the line with 过高.
        list->selectRow(1);
        replaceRow->click();
        QCOMPARE(list->model()->index(1, 2).data().toString(), QString("過高"));
        // 压 has a variant as well, so this shows that the button keeps to the selected row.
        QCOMPARE(list->model()->index(0, 2).data().toString(), QString("压力"));
        QCOMPARE(list->currentIndex().row(), 1); // the row stays selected
    }

    // Simplified Chinese pasted into the input box: the note below it names what became "?"
    // and its 置き換え puts in their variants; with nothing to offer it has no button, and a key
    // in the box takes it away.
    void theInputNotePutsInVariantsOnItsClick() {
        auto* note = form_->findChild<QWidget*>("inputNote");
        QVERIFY(note);
        QVERIFY(!note->isVisible());
        form_->Edit1->setFocus();
        QApplication::clipboard()->setText("压力过高关");
        QTest::keyClick(form_->Edit1, Qt::Key_V, Qt::ControlModifier);
        // 压, 过 and 关 are not in code page 932 and each becomes "?", while 力 and 高 stay.
        QCOMPARE(form_->Edit1->text(), QString("?力?高?"));
        QVERIFY(note->isVisible());
        // The expected note comes from the shared function, so the test follows its wording and
        // checks only that the window shows it.
        const QString noteText = Q(quillan::ui::FitIncomingText(u"压力过高关", 0).note);
        QCOMPARE(note->findChild<QLabel*>("inputNoteText")->text(), noteText);
        QCOMPARE(form_->Edit1->toolTip(), noteText);
        QVERIFY(note->geometry().top() >= form_->Edit1->geometry().bottom());
        auto* replace = note->findChild<QPushButton*>("replaceInInput");
        QVERIFY(replace->isVisible());
        QCOMPARE(replace->text(), Q(quillan::ui::text::kReplaceInInput));
        QTest::mouseClick(replace, Qt::LeftButton);
        // The first two "?" turn into 壓 and 過 at their old places. 关 gets no variant, so its "?"
        // remains.
        QCOMPARE(form_->Edit1->text(), QString("壓力過高?"));
        QCOMPARE(form_->Edit1->toolTip(), QString("置き換えました: 压 → 壓、过 → 過"));
        // The click must hand the focus back to the box, so that typing can go on there.
        QCOMPARE(form_->focusWidget(), form_->Edit1);
        QTest::keyClick(form_->Edit1, Qt::Key_Z, Qt::ControlModifier);
        // Both characters go back with a single undo, so the replacement has to be one edit and
        // not one per character.
        QCOMPARE(form_->Edit1->text(), QString("?力?高?")); // one step back, as after a paste
        QTest::keyClick(form_->Edit1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form_->Edit1->text(), QString("壓力過高?"));

        // Emptied first, so that the next paste does not join the earlier text.
        form_->Edit1->setText("");
        QApplication::clipboard()->setText("😀");
        QTest::keyClick(form_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(note->isVisible());
        // The note still appears for the lost character, but an emoji has no variant, so the
        // button is hidden.
        QVERIFY2(!replace->isVisible(), "nothing to offer");
        QTest::keyClick(form_->Edit1, Qt::Key_A);
        QVERIFY(!note->isVisible());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(ProfileChoiceTest)
#include "profile_choice_test.moc"
