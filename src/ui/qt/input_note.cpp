#include "input_note.h"

#include "quillan/ui/main_form.h"
#include "quillan/ui/texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace quillan {

InputNote::InputNote(QWidget* box, std::function<void()> replace)
    : QFrame(box->parentWidget()), box_(box), text_(new QLabel(this)),
      replace_(new QPushButton(
          QString::fromUtf8(ui::text::kReplaceInInput.data(),
                            static_cast<qsizetype>(ui::text::kReplaceInInput.size())),
          this)),
      timeout_(new QTimer(this)) {
    setObjectName("inputNote");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    text_->setObjectName("inputNoteText");
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    replace_->setObjectName("replaceInInput");
    replace_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(text_);
    layout->addWidget(replace_, 0, Qt::AlignLeft);
    // Tab from the box reaches the button while the note shows; hidden, the chain is the window's.
    QWidget::setTabOrder(box, replace_);
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, &QWidget::hide);
    connect(replace_, &QPushButton::clicked, this, [this, replace = std::move(replace)] {
        hide();
        replace();
    });
    box->installEventFilter(this);
    hide();
}

void InputNote::Show(const QString& note, bool offersReplace) {
    text_->setText(note);
    replace_->setVisible(offersReplace);
    // As wide as the window allows from the box's left edge, as high as the text wraps to.
    const int width = parentWidget()->width() - box_->x() - 8;
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry(box_->x(), box_->y() + box_->height(), width, height);
    raise();
    show();
    text_->setAccessibleName(note); // said by a screen reader as the note shows
    timeout_->start(ui::kInputNoteShownMs);
}

// Any key in the box but moving on to the button takes the note away.
bool InputNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress && isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool movesOn = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift ||
                             key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
        if (!movesOn) hide();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace quillan
