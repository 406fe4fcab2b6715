#include "main_window.h"

#include "application_icon.h"
#include "char_table_dialog.h"
#include "code_box_tips.h"
#include "cp932_line_edit.h"
#include "decode_dialog.h"
#include "enter_clicks_button.h"
#include "fonts.h"
#include "long_line_edit.h"
#include "quillan/convert_command.h"

#include "quillan/error.h"
#include "quillan/metadata.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QShowEvent>
#include <QSpacerItem>

#include <array>
#include <cstdio>
#include <limits>

namespace quillan {

namespace {

// Sizes are for 96 pixels per inch; Qt scales them for other screens.
constexpr int kClientWidth = 362;
constexpr int kClientHeight = 247;
constexpr int kFontPixels = 12;
// Room a title bar takes beside its title: the window icon and three buttons.
constexpr int kTitleBarRoom = 200;

enum class FontKind { Window, FixedPitch, RedBold };

struct ControlDesign {
    QWidget* widget;
    const char* name;
    int left, top, width, height;
    const char* caption; // UTF-8; nullptr where none is set
    FontKind font;
};

// Everything Convert needs of the window, on the real controls.
class FormConvertWindow : public ConvertWindow {
public:
    explicit FormConvertWindow(TForm1& form) : form_(form) {}

    std::string InputBytes() const override { return TextToCp932(form_.Edit1->text()).bytes; }
    // Each row shows from its first group.
    void SetCodeText(CodeBox box, const std::string& text) override {
        Box(box)->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        Box(box)->setCursorPosition(0);
    }
    // All of it selected, with the cursor at the start so that the view stays on the first group.
    void SelectAll(CodeBox box) override {
        LongLineEdit* edit = Box(box);
        const auto length = static_cast<int>(edit->text().size());
        edit->setSelection(length, -length);
    }
    void CopySelection(CodeBox box) override { Box(box)->copy(); }
    std::int32_t ClipboardTarget() const override { return form_.Flg; }

private:
    LongLineEdit* Box(CodeBox box) const {
        switch (box) {
        case CodeBox::ShiftJis:
            return form_.Edit2;
        case CodeBox::Jis:
            return form_.Edit3;
        case CodeBox::Fanuc:
            return form_.Edit4;
        }
        return form_.Edit2;
    }
    TForm1& form_;
};

} // namespace

TForm1::TForm1(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint) {
    setObjectName("Form1");
    setWindowTitle("Quillan ");
    setWindowIcon(ApplicationIcon());
    setFont(ProportionalJapaneseFont(kFontPixels));
    BuildControls();
    BuildMenu();
    WireEvents();
    // The window is as large as its client area and menu bar, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Take that size now, not when first shown: a window that gets its size only as it is shown
    // loses track of where a reparenting window manager put its frame (seen with Qt 6.4 on
    // X11), and then reports a frame position that is off by the frame's margins.
    adjustSize();
    move(295, 151);
    Edit1->setFocus();
    // The create handler runs once the window is fully built.
    RunGuarded([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Edit1 = new Cp932LineEdit(client);
    Button1 = new QPushButton(client);
    Button2 = new QPushButton(client);
    Label1 = new QLabel(client);
    Label2 = new QLabel(client);
    Label3 = new QLabel(client);
    Button3 = new QPushButton(client);
    Edit2 = new LongLineEdit(client);
    Edit3 = new LongLineEdit(client);
    Edit4 = new LongLineEdit(client);
    RadioButton1 = new QRadioButton(client);
    RadioButton2 = new QRadioButton(client);
    RadioButton3 = new QRadioButton(client);
    RadioButton4 = new QRadioButton(client);

    const ControlDesign design[] = {
        {Edit1, "Edit1", 20, 10, 200, 20, nullptr, FontKind::Window},
        {Label1, "Label1", 20, 40, 48, 12, "ｼﾌﾄJIS  ", FontKind::FixedPitch},
        {Edit2, "Edit2", 50, 55, 300, 20, nullptr, FontKind::Window},
        {RadioButton1, "RadioButton1", 30, 58, 17, 17, nullptr, FontKind::Window},
        {Label2, "Label2", 20, 90, 30, 12, "JIS  ", FontKind::FixedPitch},
        {Edit3, "Edit3", 50, 105, 300, 20, nullptr, FontKind::Window},
        {RadioButton2, "RadioButton2", 30, 108, 17, 17, nullptr, FontKind::Window},
        {Label3, "Label3", 20, 140, 60, 12, "ﾌｧﾅｯｸｺｰﾄﾞ ", FontKind::FixedPitch},
        {Edit4, "Edit4", 50, 155, 300, 20, nullptr, FontKind::Window},
        {RadioButton3, "RadioButton3", 30, 158, 17, 17, nullptr, FontKind::Window},
        {RadioButton4, "RadioButton4", 30, 184, 320, 17, "変換後ｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動無し　　",
         FontKind::RedBold},
        {Button1, "Button1", 20, 210, 70, 25, "変換", FontKind::Window},
        {Button2, "Button2", 100, 210, 70, 25, "クリアー", FontKind::Window},
        {Button3, "Button3", 180, 210, 70, 25, "終了", FontKind::Window},
    };
    for (const ControlDesign& control : design) {
        QWidget* widget = control.widget;
        widget->setObjectName(control.name);
        widget->setGeometry(control.left, control.top, control.width, control.height);
        const QString caption = control.caption ? QString::fromUtf8(control.caption) : QString();
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(caption);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(caption);
        if (control.font == FontKind::FixedPitch) {
            widget->setFont(FixedPitchJapaneseFont(kFontPixels));
        } else if (control.font == FontKind::RedBold) {
            QFont bold = ProportionalJapaneseFont(kFontPixels);
            bold.setBold(true);
            widget->setFont(bold);
            QPalette red = widget->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            red.setColor(QPalette::ButtonText, Qt::red);
            widget->setPalette(red);
        }
    }

    // The code boxes are ordinary, editable boxes without a length limit of their own.
    for (LongLineEdit* box : {Edit2, Edit3, Edit4})
        box->setMaxLength(std::numeric_limits<int>::max());

    // The four radio buttons share the client area as parent and so form one group; none is
    // ticked at first, and only a ticked one is a tab stop.
    UpdateRadioTabStops();

    // Tab order: Edit1, Convert, Clear, Exit, the three code boxes, the four radio buttons.
    const std::array<QWidget*, 11> tabOrder = {
        Edit1, Button1,      Button2,      Button3,      Edit2,       Edit3,
        Edit4, RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // No button is a default one, so Enter in the input box is the input box's; Enter on a
    // focused button presses it.
    for (QPushButton* button : {Button1, Button2, Button3}) {
        button->setAutoDefault(false);
        ClickOnEnter(button);
    }
}

void TForm1::BuildMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setNativeMenuBar(false); // the window's own menu bar, as laid out
    setMenuBar(MainMenu1);

    // Captions carry no access keys.
    const auto named = [](auto* item, const char* name) {
        item->setObjectName(name);
        return item;
    };
    N1 = named(MainMenu1->addMenu(QString::fromUtf8("ヘルプ")), "N1");
    Menu_hp = named(N1->addAction(QString::fromUtf8("ホームページ")), "Menu_hp");
    Menu_add = named(N1->addAction(QString::fromUtf8("メール")), "Menu_add");
    N4 = named(N1->addSeparator(), "N4");
    Menu_ver = named(N1->addAction(QString::fromUtf8("バージョン")), "Menu_ver");
    N2 = named(MainMenu1->addMenu(QString::fromUtf8("その他")), "N2");
    DeskTop_set = named(N2->addAction(QString::fromUtf8("ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成")), "DeskTop_set");
    N5 = named(N2->addSeparator(), "N5");
    Menu_table = named(N2->addAction(QString::fromUtf8("文字ごとのコード")), "Menu_table");
    Menu_decode = named(N2->addAction(QString::fromUtf8("コードから文字に戻す")), "Menu_decode");
}

void TForm1::WireEvents() {
    // Every handler runs guarded: an exception that escapes it goes to the error box.
    const auto wire = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { RunGuarded([&] { (this->*handler)(sender); }); });
    };
    wire(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    wire(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    wire(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    wire(Menu_hp, &QAction::triggered, &TForm1::Menu_hpClick);
    wire(Menu_add, &QAction::triggered, &TForm1::Menu_addClick);
    wire(Menu_ver, &QAction::triggered, &TForm1::Menu_verClick);
    wire(DeskTop_set, &QAction::triggered, &TForm1::DeskTop_setClick);
    wire(Menu_table, &QAction::triggered, &TForm1::Menu_tableClick);
    wire(Menu_decode, &QAction::triggered, &TForm1::Menu_decodeClick);
    // Enter in the input box converts, Return and keypad Enter alike.
    wire(Edit1, &LongLineEdit::returnPressed, &TForm1::Button1Click);

    for (LongLineEdit* box : {Edit2, Edit3, Edit4})
        connect(box, &LongLineEdit::textChanged, this, [this, box] { UpdateCodeBoxToolTip(box); });
    // An open table follows the input box.
    connect(Edit1, &LongLineEdit::textChanged, this, [this] {
        if (charTable_ && charTable_->isVisible()) charTable_->ShowText(Edit1->text());
    });

    // The session manager's log-out query asks as a close does, and stores the settings too.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            const bool interactive = manager.allowsInteraction();
            CommitData(interactive);
            if (interactive) manager.release();
        });
    }

    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        connect(button, &QRadioButton::toggled, this,
                [this, button](bool checked) { OnRadioToggled(button, checked); });
    }
}

// A radio button's click handler runs only when it becomes ticked (a click on the ticked one
// changes nothing), whether a click, a key or SetChecked ticked it.
void TForm1::OnRadioToggled(QRadioButton* button, bool checked) {
    UpdateRadioTabStops();
    if (checked) RunGuarded([&] { RadioButton1Click(button); });
}

void TForm1::UpdateRadioTabStops() {
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TForm1::SetChecked(QRadioButton* button) {
    if (!button->isChecked()) button->setChecked(true); // toggled runs the handler
}

int TForm1::Left() const {
    return pos().x();
}
int TForm1::Top() const {
    return pos().y();
}
void TForm1::SetLeft(int left) {
    move(left, pos().y());
}
void TForm1::SetTop(int top) {
    move(pos().x(), top);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormShow(this); });
}

void TForm1::CommitData(bool allowsInteraction) {
    if (allowsInteraction) {
        QueryClose();
        return;
    }
    // The session is ending and no window may ask anything: a failure goes to standard error.
    try {
        bool CanClose = true;
        FormCloseQuery(this, CanClose);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillan: %s\n", error.what());
    }
}

bool TForm1::QueryClose() {
    bool CanClose = true;
    RunGuarded([&] { FormCloseQuery(this, CanClose); });
    return CanClose;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (QueryClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::FormShow(QObject*) {
    switch (Flg) {
    case 0:
        SetChecked(RadioButton4);
        break;
    case 1:
        SetChecked(RadioButton1);
        break;
    case 2:
        SetChecked(RadioButton2);
        break;
    case 3:
        SetChecked(RadioButton3);
        break;
    default:
        break; // a stored value outside 0-3 ticks nothing
    }
    Version = QString::fromUtf8(metadata::kVersion);
    setWindowTitle("Quillan Ver" + Version);
}

void TForm1::RadioButton1Click(QObject*) {
    if (RadioButton1->isChecked()) Flg = 1;
    if (RadioButton2->isChecked()) Flg = 2;
    if (RadioButton3->isChecked()) Flg = 3;
    if (RadioButton4->isChecked()) Flg = 0;
}

void TForm1::Button1Click(QObject*) {
    FormConvertWindow window(*this);
    RunConvertCommand(window);
    SetFanucMark(
        QString::fromStdString(DescribeFanucUnshown(FindFanucUnshownChars(window.InputBytes()))));
}

void TForm1::Button2Click(QObject*) {
    Edit1->setText("");
    for (LongLineEdit* box : {Edit2, Edit3, Edit4})
        box->setText("");
    SetFanucMark({});
    Edit1->setFocus();
}

// Hovering over a code box shows its whole row, wrapped; the FANUC box first names the
// characters it cannot show.
void TForm1::UpdateCodeBoxToolTip(LongLineEdit* box) {
    QString tip = CodeRowToolTip(box->text());
    if (box == Edit4 && !fanucMark_.isEmpty())
        tip = tip.isEmpty() ? fanucMark_ : fanucMark_ + "\n\n" + tip;
    box->setToolTip(tip);
}

// The FANUC row in red while the input holds a character that a FANUC control cannot show;
// selected, as it is when Convert copied it, it stands on dark red.
void TForm1::SetFanucMark(const QString& unshownToolTip) {
    fanucMark_ = unshownToolTip;
    QPalette palette; // no role of its own: the box's colours come from the window again
    if (!fanucMark_.isEmpty()) {
        palette = Edit4->palette();
        palette.setColor(QPalette::Text, Qt::red);
        palette.setColor(QPalette::Highlight, Qt::darkRed);
        palette.setColor(QPalette::HighlightedText, Qt::white);
    }
    Edit4->setPalette(palette);
    UpdateCodeBoxToolTip(Edit4);
}

void TForm1::ShowFailure(const QString& text) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName("FailureBox");
    box.exec();
}

void TForm1::Button3Click(QObject*) {
    close(); // the same path as the close box, the window menu and Alt+F4
}

// Reads the stored position and clipboard choice; each applies unchanged, even off every
// screen or outside 0-3.
void TForm1::FormCreate(QObject*) {
    const IniFile ini(CurrentSettingsPath());
    const WindowSettings settings = ReadWindowSettings(ini);
    SetLeft(settings.left);
    SetTop(settings.top);
    Flg = settings.flg;
}

// Stores them on every close query, all three in one replacement of the file. When that fails
// the error goes to the error box, the file stays as it was, and CanClose stays as it came, so
// the window still closes.
void TForm1::FormCloseQuery(QObject*, bool&) {
    IniFile ini(CurrentSettingsPath());
    WriteWindowSettings(ini, {.left = Left(), .top = Top(), .flg = Flg});
}

void TForm1::Menu_hpClick(QObject*) {
    const OpenOutcome outcome = OpenHomePage(metadata::kHomePageAddress);
    if (!outcome.opened) {
        ShowFailure(QString::fromUtf8("ホームページを開けません: ") +
                    QString::fromStdString(outcome.address));
    }
}

void TForm1::Menu_addClick(QObject*) {
    const OpenOutcome outcome = OpenMailLink(metadata::kMailAddress);
    if (!outcome.opened) {
        ShowFailure(QString::fromUtf8("メールを開けません: ") +
                    QString::fromStdString(outcome.address));
    }
}

// The About box, owned by the window: the name and version, the copyright line, the icon.
void TForm1::Menu_verClick(QObject*) {
    const QString applicationText = "Quillan Ver" + Version;
    QMessageBox about(QMessageBox::NoIcon, applicationText, applicationText, QMessageBox::Ok, this);
    about.setObjectName("AboutBox");
    about.setInformativeText(QString::fromUtf8(metadata::kCopyright));
    about.setIconPixmap(ApplicationIcon().pixmap(48, 48));
    // Wide enough that a title bar holds the whole title beside the window's icon and buttons:
    // the box's own width follows its text, which is no wider than the title.
    QFont titleFont = about.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(applicationText) + kTitleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(about.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    about.exec();
}

// Puts a desktop entry that starts this program, in its own folder, on the user's desktop.
void TForm1::DeskTop_setClick(QObject*) {
    // The path as the system gives its bytes: a folder name need not be valid UTF-8.
    const std::string target = platform::ProgramPath();
    if (target.empty()) return; // nothing to start: an entry would only replace a good one
    const ShortcutOutcome outcome = CreateShortcut(1, "Quillan.desktop", FolderOf(target), target);
    const QString folder = QString::fromStdString(outcome.folder);
    switch (outcome.status) {
    case ShortcutStatus::Created:
    case ShortcutStatus::NoFolderForKind:
        break;
    case ShortcutStatus::FolderMissing:
        ShowFailure(QString::fromUtf8("デスクトップのフォルダーがありません: ") + folder);
        break;
    case ShortcutStatus::CannotName:
    case ShortcutStatus::WriteFailed:
        ShowFailure(QString::fromUtf8("ショートカットを作れません: ") + folder +
                    "/Quillan.desktop");
        break;
    }
}

// The per-character table of the input box's text, in a window of its own that follows the
// input box while it is open.
void TForm1::Menu_tableClick(QObject*) {
    if (!charTable_) charTable_ = new CharTableDialog(this);
    charTable_->ShowText(Edit1->text());
    charTable_->show();
    charTable_->raise();
    charTable_->activateWindow();
}

void TForm1::Menu_decodeClick(QObject*) {
    if (!decode_) decode_ = new DecodeDialog(this);
    decode_->show();
    decode_->raise();
    decode_->activateWindow();
}

} // namespace quillan
