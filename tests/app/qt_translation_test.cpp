// Qt's own texts, such as an edit box's context menu, in Japanese like the rest of the window.
#include "qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// The context menu's entries without their access keys and shortcuts: "&Paste\tCtrl+V" is
// "Paste".
QStringList ContextMenuEntries() {
    QLineEdit edit("text");
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text().section('\t', 0, 0);
    }
    return entries;
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void editMenusAreJapanese() {
        const QStringList english = ContextMenuEntries();
        QVERIFY2(english.contains("&Paste"), qPrintable(english.join(", ")));
        QVERIFY(quillan::InstallQtTranslation(*QCoreApplication::instance()));
        const QStringList japanese = ContextMenuEntries();
        QCOMPARE(japanese.size(), english.size());
        QVERIFY(japanese.contains("貼り付け(&P)"));
        QVERIFY(japanese.contains("すべてを選択"));
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
