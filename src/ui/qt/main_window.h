// The main window: the input box, the three code boxes with their labels, the clipboard choice,
// the Convert, Clear and Exit buttons, and the Help and Other menus. Other also opens the
// per-character table and the window that turns code rows back into text.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTimer;

namespace quillan {

namespace ui {
class MainForm;
}

class CharTableDialog;
class Cp932LineEdit;
class LongLineEdit;
class DecodeDialog;
class InputNote;
class MessageTableDialog;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // The controls, named as the window's design names them; the window owns them.
    Cp932LineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Button3;
    LongLineEdit* Edit2;
    LongLineEdit* Edit3;
    LongLineEdit* Edit4;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* Menu_hp;
    QAction* Menu_add;
    QAction* N4;
    QAction* Menu_ver;
    QMenu* N2;
    QAction* DeskTop_set;
    QAction* N5;
    QAction* Menu_table;
    QAction* Menu_decode;
    QAction* N6;
    QAction* Menu_messages;
    QAction* Menu_pmc;
    QAction* N7;
    QAction* Menu_profile;

    std::int32_t Flg = 0; // clipboard target: 0 none, 1 Edit2, 2 Edit3, 3 Edit4
    QString Version;      // empty until the window is first shown

    // Event handlers.
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormShow(QObject* Sender);
    void RadioButton1Click(QObject* Sender);
    void Menu_hpClick(QObject* Sender);
    void Menu_addClick(QObject* Sender);
    void Menu_verClick(QObject* Sender);
    void DeskTop_setClick(QObject* Sender);

    // `button` becomes the group's only ticked button and tab stop; no click handler runs.
    void SetTicked(QRadioButton* button);

    // The session manager's request to store what must survive a log-off; without leave to
    // interact, a failure is not shown in a box.
    void CommitData(bool allowsInteraction);

    // What the window does, shared with every other front end.
    ui::MainForm& Behaviour() { return *behaviour_; }
    CharTableDialog* CharTable() const { return charTable_; }
    MessageTableDialog* MessageTable() const { return messageTable_; }

    // The window's frame position on the screen.
    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void WireEvents();
    void OnRadioToggled(QRadioButton* button, bool checked);
    void UpdateRadioTabStops();
    bool QueryClose(); // runs FormCloseQuery; whether the window may close
    void UpdateCodeBoxToolTip(LongLineEdit* box);

    class View;
    friend class View;

    std::unique_ptr<View> view_;
    std::unique_ptr<ui::MainForm> behaviour_;
    QString fanucMark_; // the FANUC box's list of characters it cannot show; empty when none
    CharTableDialog* charTable_ = nullptr;
    DecodeDialog* decode_ = nullptr;
    MessageTableDialog* messageTable_ = nullptr;
    QTimer* tableRefresh_ = nullptr; // an open table follows the input once typing pauses
    InputNote* inputNote_ = nullptr; // what came into the input box, below it
};

} // namespace quillan
