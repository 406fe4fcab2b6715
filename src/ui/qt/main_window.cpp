#include "main_window.h"

#include "application_icon.h"
#include "char_table_dialog.h"
#include "cp932_line_edit.h"
#include "decode_dialog.h"
#include "enter_clicks_button.h"
#include "fonts.h"
#include "input_note.h"
#include "long_line_edit.h"
#include "message_table_dialog.h"

#include "quillan/error.h"
#include "quillan/ui/code_box_tip.h"
#include "quillan/ui/form_layout.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/menus.h"
#include "quillan/ui/screen_fit.h"
#include "quillan/ui/texts.h"
#include "quillan/ui/tool_window_place.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>

#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace quillan {

namespace {

// Room a title bar takes beside its title: the window icon and three buttons.
constexpr int kTitleBarRoom = 200;

QString Qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

ui::PixelRect Pixels(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// A tool window's first place: beside the main window, inside the screen's work area. Later it
// stays where the user leaves it.
// Clear of those of `others` that are shown.
void PlaceBeside(QWidget& tool, const QWidget& main, std::initializer_list<const QWidget*> others) {
    const QRect frame = main.frameGeometry();
    const QRect client = main.geometry();
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();
    const QScreen* screen = main.screen();
    const QRect area = screen ? screen->availableGeometry() : frame;
    std::vector<ui::PixelRect> shown;
    for (const QWidget* other : others) {
        if (other && other != &tool && other->isVisible())
            shown.push_back(Pixels(other->frameGeometry()));
    }
    const ui::PixelRect placed = ui::PlaceBeside(Pixels(frame), tool.width() + frameWidth,
                                                 tool.height() + frameHeight, Pixels(area), shown);
    tool.move(placed.left, placed.top);
}

} // namespace

// The window's widgets as the shared behaviour sees them.
class TForm1::View : public ui::MainFormView {
public:
    explicit View(TForm1& form) : form_(form) {}

    std::int32_t Flg() const override { return form_.Flg; }
    void SetFlg(std::int32_t flg) override { form_.Flg = flg; }
    void SetVersion(std::string_view version) override { form_.Version = Qt(version); }
    void SetCaption(std::string_view caption) override { form_.setWindowTitle(Qt(caption)); }
    ui::WindowPoint Position() const override { return {form_.Left(), form_.Top()}; }
    void MoveTo(ui::WindowPoint point) override {
        const QSize size = form_.frameGeometry().size();
        std::vector<ui::ScreenRect> areas;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect area = screen->availableGeometry();
            areas.push_back(
                {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        }
        const ui::WindowPoint place = ui::FitOnScreen(
            {point.left, point.top, point.left + size.width(), point.top + size.height()}, areas);
        form_.move(place.left, place.top);
    }
    bool IsTicked(ui::Choice choice) const override { return Radio(choice)->isChecked(); }
    void SetTicked(ui::Choice choice) override { form_.SetTicked(Radio(choice)); }
    std::u16string_view InputText() const override {
        const QString& text = form_.Edit1->text();
        return {reinterpret_cast<const char16_t*>(text.utf16()),
                static_cast<std::size_t>(text.size())};
    }
    void ClearInput() override {
        form_.Edit1->setText("");
        form_.Edit1->setToolTip({});
        form_.inputNote_->hide();
    }
    // As a paste puts it: one step that Ctrl+Z takes back.
    void SetInputText(std::u16string_view text) override {
        form_.Edit1->selectAll();
        form_.Edit1->insert(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    void ShowInputNote(std::string_view note, bool offersReplace) override {
        const QString text = Qt(note);
        form_.Edit1->setToolTip(text);
        form_.inputNote_->Show(text, offersReplace);
    }
    // Each row shows from its first group.
    void SetCodeRow(CodeBox box, std::string_view row) override {
        Box(box)->setText(QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())));
        Box(box)->setCursorPosition(0);
    }
    // All of it selected, with the cursor at the start so that the view stays on the first group.
    void SelectAll(CodeBox box) override {
        LongLineEdit* edit = Box(box);
        const auto length = static_cast<int>(edit->text().size());
        edit->setSelection(length, -length);
    }
    // QLineEdit::copy reports nothing: the clipboard read back tells whether it took the row.
    ui::ClipboardCopy CopySelection(CodeBox box) override {
        const LongLineEdit* edit = Box(box);
        if (!edit->hasSelectedText()) return ui::ClipboardCopy::Copied;
        edit->copy();
        return ui::CopiedUnlessRefused(QGuiApplication::clipboard()->text() ==
                                       edit->selectedText());
    }
    // The FANUC row in red while the input holds a character that a FANUC control cannot show;
    // selected, as it is when Convert copied it, it stands on dark red.
    void SetFanucMark(std::string_view tip) override {
        form_.fanucMark_ = Qt(tip);
        QPalette palette; // no role of its own: the box's colours come from the window again
        if (!form_.fanucMark_.isEmpty()) {
            palette = form_.Edit4->palette();
            palette.setColor(QPalette::Text, Qt::red);
            palette.setColor(QPalette::Highlight, Qt::darkRed);
            palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        form_.Edit4->setPalette(palette);
        form_.UpdateCodeBoxToolTip(form_.Edit4);
    }
    void FocusInput() override { form_.Edit1->setFocus(); }
    void ShowFailure(std::string_view message) override {
        QMessageBox box(QMessageBox::Warning, form_.windowTitle(), Qt(message), QMessageBox::Ok,
                        &form_);
        box.setObjectName("FailureBox");
        box.exec();
    }
    // The About box, owned by the window: the name and version, the copyright line, the icon.
    void ShowAbout(std::string_view title, std::string_view copyright) override {
        const QString applicationText = Qt(title);
        QMessageBox about(QMessageBox::NoIcon, applicationText, applicationText, QMessageBox::Ok,
                          &form_);
        about.setObjectName("AboutBox");
        about.setInformativeText(Qt(copyright) + "\n\n" + Qt(ui::text::kClipboardAfterExit));
        about.setIconPixmap(ApplicationIcon().pixmap(48, 48));
        // Wide enough that a title bar holds the whole title beside the window's icon and
        // buttons: the box's own width follows its text, which is no wider than the title.
        QFont titleFont = about.font();
        titleFont.setBold(true);
        const int width =
            QFontMetrics(titleFont).horizontalAdvance(applicationText) + kTitleBarRoom;
        if (auto* grid = qobject_cast<QGridLayout*>(about.layout())) {
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        about.exec();
    }
    void Close() override { form_.close(); }
    void ShowCharTable(const ui::CharTableModel& table) override {
        if (!form_.charTable_) {
            form_.charTable_ = new CharTableDialog(&form_);
            PlaceBeside(*form_.charTable_, form_, {form_.decode_, form_.messageTable_});
        }
        form_.charTable_->Open(table);
    }
    void CharTableChanged(const ui::CharTableModel& table) override {
        if (form_.charTable_) form_.charTable_->TableChanged(table);
    }
    bool CharTableShown() const override {
        return form_.charTable_ && form_.charTable_->isVisible();
    }
    void ScheduleTableRefresh(int delayMs) override { form_.tableRefresh_->start(delayMs); }
    void ShowMessageTable() override {
        if (!form_.messageTable_) {
            form_.messageTable_ = new MessageTableDialog(&form_);
            PlaceBeside(*form_.messageTable_, form_, {form_.charTable_, form_.decode_});
        }
        form_.messageTable_->show();
        form_.messageTable_->raise();
        form_.messageTable_->activateWindow();
    }
    // As Convert's copy: read back, so that a clipboard that did not take it is never taken for
    // one that did.
    bool PutClipboardText(std::string_view text) override {
        const QString copied = Qt(text);
        QGuiApplication::clipboard()->setText(copied);
        return QGuiApplication::clipboard()->text() == copied;
    }
    // A modal choice: what is chosen goes back to the behaviour at once.
    void AskProfile(std::span<const std::string> items, std::size_t current) override {
        QInputDialog dialog(&form_);
        dialog.setObjectName("ProfileDialog");
        dialog.setWindowTitle(Qt(ui::text::kProfileTitle));
        dialog.setLabelText(Qt(ui::text::kProfilePrompt));
        QStringList names;
        for (const std::string& item : items)
            names << Qt(item);
        dialog.setComboBoxItems(names);
        dialog.setComboBoxEditable(false);
        if (current < items.size()) dialog.setTextValue(names[static_cast<qsizetype>(current)]);
        if (dialog.exec() != QDialog::Accepted) return;
        const qsizetype chosen = names.indexOf(dialog.textValue());
        if (chosen >= 0) form_.behaviour_->ProfileChosen(static_cast<std::size_t>(chosen));
    }
    void AskProfileFile() override {
        const QString path = QFileDialog::getOpenFileName(&form_, Qt(ui::text::kProfileOpenList));
        if (!path.isEmpty()) form_.behaviour_->ProfileFileChosen(path.toStdString());
    }
    void ShowDecode(CodeRow kind) override {
        if (!form_.decode_) {
            form_.decode_ = new DecodeDialog(&form_);
            PlaceBeside(*form_.decode_, form_, {form_.charTable_, form_.messageTable_});
        }
        form_.decode_->Open(kind);
    }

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
    QRadioButton* Radio(ui::Choice choice) const {
        switch (choice) {
        case ui::Choice::RadioButton1:
            return form_.RadioButton1;
        case ui::Choice::RadioButton2:
            return form_.RadioButton2;
        case ui::Choice::RadioButton3:
            return form_.RadioButton3;
        case ui::Choice::RadioButton4:
            return form_.RadioButton4;
        }
        return form_.RadioButton4;
    }
    TForm1& form_;
};

TForm1::TForm1(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint) {
    setObjectName("Form1");
    view_ = std::make_unique<View>(*this);
    behaviour_ = std::make_unique<ui::MainForm>(*view_);
    tableRefresh_ = new QTimer(this);
    tableRefresh_->setSingleShot(true);
    setWindowTitle(Qt(ui::text::kInitialCaption));
    setWindowIcon(ApplicationIcon());
    setFont(ProportionalJapaneseFont(ui::kFontPixels));
    BuildControls();
    BuildMenu();
    WireEvents();
    // The window is as large as its client area and menu bar, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Take that size now, not when first shown: a window that gets its size only as it is shown
    // loses track of where a reparenting window manager put its frame (seen with Qt 6.4 on
    // X11), and then reports a frame position that is off by the frame's margins.
    adjustSize();
    move(ui::kDesignLeft, ui::kDesignTop);
    Edit1->setFocus();
    // The create handler runs once the window is fully built.
    RunGuarded([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(ui::kClientWidth, ui::kClientHeight);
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

    const std::map<ui::ControlId, QWidget*> widgets = {
        {ui::kLabel1, Label1},
        {ui::kLabel2, Label2},
        {ui::kLabel3, Label3},
        {ui::kEdit1, Edit1},
        {ui::kButton1, Button1},
        {ui::kButton2, Button2},
        {ui::kButton3, Button3},
        {ui::kEdit2, Edit2},
        {ui::kEdit3, Edit3},
        {ui::kEdit4, Edit4},
        {ui::kRadioButton1, RadioButton1},
        {ui::kRadioButton2, RadioButton2},
        {ui::kRadioButton3, RadioButton3},
        {ui::kRadioButton4, RadioButton4},
    };
    std::array<QWidget*, 11> tabOrder{};
    for (const ui::ControlDesign& control : ui::FormControls()) {
        QWidget* widget = widgets.at(control.id);
        widget->setObjectName(Qt(control.name));
        widget->setGeometry(control.left, control.top, control.width, control.height);
        const QString caption = Qt(control.caption);
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(caption);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(caption);
        if (control.font == ui::FontKind::FixedPitch) {
            widget->setFont(FixedPitchJapaneseFont(ui::kFontPixels));
        } else if (control.font == ui::FontKind::RedBold) {
            QFont bold = ProportionalJapaneseFont(ui::kFontPixels);
            bold.setBold(true);
            widget->setFont(bold);
            QPalette red = widget->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            red.setColor(QPalette::ButtonText, Qt::red);
            widget->setPalette(red);
        }
        if (control.tabOrder >= 0) tabOrder.at(static_cast<std::size_t>(control.tabOrder)) = widget;
    }

    // The four radio buttons share the client area as parent and so form one group; none is
    // ticked at first, and only a ticked one is a tab stop.
    UpdateRadioTabStops();

    // Tab order: Edit1, Convert, Clear, Exit, the three code boxes, the four radio buttons.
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
    std::map<std::string_view, QObject*> made;
    QMenu* menu = nullptr;
    for (const ui::MenuEntry& entry : ui::MainMenuEntries()) {
        QObject* item = nullptr;
        switch (entry.kind) {
        case ui::MenuEntryKind::Menu:
            item = menu = MainMenu1->addMenu(Qt(entry.caption));
            break;
        case ui::MenuEntryKind::Item: {
            QAction* action = menu->addAction(Qt(entry.caption));
            // The item's command, which the shared behaviour runs.
            connect(action, &QAction::triggered, this, [this, command = entry.command] {
                RunGuarded([&] { behaviour_->Run(command); });
            });
            if (entry.ctrlKey != '\0') {
                action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_A + (entry.ctrlKey - 'A'))));
                action->setShortcutContext(Qt::WindowShortcut);
            }
            item = action;
            break;
        }
        case ui::MenuEntryKind::Separator:
            item = menu->addSeparator();
            break;
        }
        item->setObjectName(Qt(entry.name));
        made[entry.name] = item;
    }
    N1 = qobject_cast<QMenu*>(made.at("N1"));
    N2 = qobject_cast<QMenu*>(made.at("N2"));
    for (auto [field, name] : {std::pair{&Menu_hp, "Menu_hp"},
                               {&Menu_add, "Menu_add"},
                               {&N4, "N4"},
                               {&Menu_ver, "Menu_ver"},
                               {&DeskTop_set, "DeskTop_set"},
                               {&N5, "N5"},
                               {&Menu_table, "Menu_table"},
                               {&Menu_decode, "Menu_decode"},
                               {&N6, "N6"},
                               {&Menu_messages, "Menu_messages"},
                               {&Menu_pmc, "Menu_pmc"},
                               {&N7, "N7"},
                               {&Menu_profile, "Menu_profile"}}) {
        *field = qobject_cast<QAction*>(made.at(name));
    }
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
    // Enter in the input box converts, Return and keypad Enter alike.
    wire(Edit1, &LongLineEdit::returnPressed, &TForm1::Button1Click);

    for (LongLineEdit* box : {Edit2, Edit3, Edit4})
        connect(box, &LongLineEdit::textChanged, this, [this, box] { UpdateCodeBoxToolTip(box); });
    // What came into the input box is said, and its variants offered, by the shared behaviour.
    inputNote_ =
        new InputNote(Edit1, [this] { RunGuarded([this] { behaviour_->ReplaceInInput(); }); });
    Edit1->ReportIncoming([this](const ui::IncomingText& fitted) {
        RunGuarded([&] { behaviour_->InputCameIn(fitted); });
    });
    // An open table follows the input box once typing pauses.
    connect(Edit1, &LongLineEdit::textChanged, this,
            [this] { RunGuarded([this] { behaviour_->InputChanged(); }); });
    connect(tableRefresh_, &QTimer::timeout, this,
            [this] { RunGuarded([this] { behaviour_->TableRefreshDue(); }); });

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

// A radio button's click handler runs only when the user ticks it (a click on the ticked one
// changes nothing), with a click or a key.
void TForm1::OnRadioToggled(QRadioButton* button, bool checked) {
    UpdateRadioTabStops();
    if (checked) RunGuarded([&] { RadioButton1Click(button); });
}

void TForm1::UpdateRadioTabStops() {
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TForm1::SetTicked(QRadioButton* button) {
    {
        const QSignalBlocker quiet(button); // its toggled would run the handler
        button->setChecked(true);
    }
    UpdateRadioTabStops();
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
    behaviour_->FormShow();
}

void TForm1::RadioButton1Click(QObject*) {
    behaviour_->RadioClicked();
}

void TForm1::Button1Click(QObject*) {
    behaviour_->Convert();
}

void TForm1::Button2Click(QObject*) {
    behaviour_->Clear();
}

// Hovering over a code box shows its whole row, wrapped; the FANUC box first names the
// characters it cannot show.
void TForm1::UpdateCodeBoxToolTip(LongLineEdit* box) {
    const QString& row = box->text();
    const std::string mark = box == Edit4 ? fanucMark_.toStdString() : std::string();
    box->setToolTip(QString::fromStdString(ui::CodeBoxToolTip(
        {reinterpret_cast<const char16_t*>(row.utf16()), static_cast<std::size_t>(row.size())},
        mark)));
}

void TForm1::Button3Click(QObject*) {
    behaviour_->Exit(); // the same path as the close box, the window menu and Alt+F4
}

void TForm1::FormCreate(QObject*) {
    behaviour_->FormCreate();
}

void TForm1::FormCloseQuery(QObject*, bool&) {
    behaviour_->FormCloseQuery();
}

// The design's menu handlers, as the menu items run them.
void TForm1::Menu_hpClick(QObject*) {
    behaviour_->Run(ui::MenuCommand::HomePage);
}

void TForm1::Menu_addClick(QObject*) {
    behaviour_->Run(ui::MenuCommand::Mail);
}

void TForm1::Menu_verClick(QObject*) {
    behaviour_->Run(ui::MenuCommand::Version);
}

void TForm1::DeskTop_setClick(QObject*) {
    behaviour_->Run(ui::MenuCommand::DesktopShortcut);
}

} // namespace quillan
