/*
 * Builds the widgets of the coder, IP and account frames and wires them to their cores. A line
 * edit hands its keys, and in the IP frame its characters and pastes too, to the core through
 * callbacks; the core answers through OnFocusBox or OnButtonsChanged. The coder and IP frames
 * store when the keyboard leaves the whole frame, not when it passes from box to box. The line
 * edits work on editor cores that live inside the frame, so the destructors delete them first.
 */
#include "editors/frames/PropFrames.h"

#include "editors/inspector/PropLineEdit.h"
#include "editors/widgets/EditMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zel {

namespace {

constexpr int kBoxWidth = 25;

// The black dot between two octets.
class TDot : public QWidget {
public:
    explicit TDot(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        const int d = 3;
        // Centred across the widget, with 5 pixels left below it, so that it sits low like a full
        // stop.
        painter.drawEllipse(QRect((width() - d) / 2, height() - d - 5, d, d));
    }
};

// A frame of boxes looks like one edit control: a sunken panel in the edit colour holding
// borderless boxes, so that three digits fit a box.
void LookLikeAnEdit(QFrame* frame)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
}

void PrepareBox(TPropLineEdit* box)
{
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setTextMargins(0, 0, 0, 0);
}

using TBoxes = std::array<TPropLineEdit*, 4>;

// Four borderless boxes of kBoxWidth pixels in a 123 by 21 frame that looks like one edit,
// a separator of 7 pixels between two boxes.
template <typename CoreOf, typename MakeSeparator>
TBoxes BuildBoxes(QFrame* frame, const QString& namePattern, CoreOf coreOf, MakeSeparator makeSeparator)
{
    frame->resize(123, 21);
    LookLikeAnEdit(frame);
    TBoxes boxes{};
    // Starts inside a border of 1 pixel: four boxes of 25 and three separators of 7 end at 1 + 100
    // + 21 = 122, which leaves 1 pixel of the 123 on the right.
    int x = 1;
    for (int i = 1; i <= 4; ++i) {
        auto* box = new TPropLineEdit(coreOf(i), frame);
        box->setObjectName(namePattern.arg(i));
        box->setGeometry(x, 1, kBoxWidth, frame->height() - 2);
        PrepareBox(box);
        boxes[size_t(i - 1)] = box;
        x += kBoxWidth;
        if (i < 4) {
            makeSeparator(i)->setGeometry(x, 1, 7, frame->height() - 2);
            x += 7;
        }
    }
    return boxes;
}

// The boxes go before the frame's rules do (they hold the rules by reference).
void DeleteBoxes(TBoxes& boxes)
{
    for (TPropLineEdit*& box : boxes) {
        delete box;
        box = nullptr;
    }
}

bool Inside(const QWidget* frame)
{
    // With no focus widget at all, as when the program loses the keyboard, the answer is false, so
    // the frame stores its value then too.
    const QWidget* focus = QApplication::focusWidget();
    return focus && frame->isAncestorOf(focus);
}

} // namespace

// ---------------------------------------------------------------- coder

TPropFrameCoder::TPropFrameCoder(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PropFrameCoder"));
    // The core is a member and so is complete before this body runs; each box can be tied to its
    // part at once.
    fBoxes = BuildBoxes(this, QStringLiteral("edCoder%1"), [this](int i) -> TPropEditorCore& { return fCore.Box(i); },
                        [this](int i) {
                            auto* dash = new QLabel(QStringLiteral("-"), this);
                            dash->setObjectName(QStringLiteral("lblDash%1").arg(i));
                            dash->setAlignment(Qt::AlignCenter);
                            return static_cast<QWidget*>(dash);
                        });
    for (int i = 1; i <= 4; ++i) {
        // The position is captured by value, since the callback outlives the loop.
        Box(i)->OnFrameKey = [this, i](TEditorKey key) { return fCore.KeyDown(i, key); };
        Box(i)->OnLeave = [this, i] {
            fCore.LeaveBox(i);
            // Moving from box 1 to box 2 stores nothing, so a half-typed value is not checked
            // until the keyboard is outside the frame.
            if (!Inside(this))
                fCore.LeaveFrame();
        };
    }
    // Serves both the key moves between boxes and a refused Store, which sends the keyboard back
    // to the box at fault.
    fCore.OnFocusBox = [this](int position) { Box(position)->setFocus(); };
}

TPropFrameCoder::~TPropFrameCoder()
{
    // Left to QWidget, the boxes would be deleted only after the members of this class, and so
    // after the core they refer to.
    DeleteBoxes(fBoxes);
}

// ---------------------------------------------------------------- IP address

TPropFrameIP::TPropFrameIP(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PropFrameIP"));
    fBoxes = BuildBoxes(this, QStringLiteral("edIP%1"), [this](int i) -> TPropEditorCore& { return fCore.Box(i); },
                        [this](int i) {
                            auto* dot = new TDot(this);
                            dot->setObjectName(QStringLiteral("ShapeBlackDot%1").arg(i));
                            return static_cast<QWidget*>(dot);
                        });
    for (int i = 1; i <= 4; ++i) {
        Box(i)->OnFrameKey = [this, i](TEditorKey key) { return fCore.KeyDown(i, key); };
        Box(i)->OnFrameChar = [this, i](QChar ch) -> TPropLineEdit* {
            TPropLineEdit* box = Box(i);
            // With a limit of 3, "192" is full and the next digit moves on; if part of it is
            // selected, the digit replaces the selection and stays in this box.
            const bool full = box->text().size() >= box->maxLength() && !box->hasSelectedText();
            // A digit typed into a full box goes on into the next one, which has the keyboard now.
            const int to = fCore.CharTyped(i, ch, full);
            // CharTyped gives 0 for a ".", which is then used up; null says that no box takes the
            // character.
            return to > 0 ? Box(to) : nullptr;
        };
        // Any other paste goes in as typed, each character to the box the keyboard is in.
        Box(i)->OnFramePaste = [this, i](const QString& text) {
            // A whole address, or a refused text with a "." in it, ends here; only other text is
            // spread digit by digit below.
            if (fCore.PasteAddress(text))
                return true;
            // Checked once: a character the boxes refuse costs only itself; the digits go on.
            const QString digits = fCore.Box(i).TakeText(text, -1);
            // The paste starts in the box it was made in, whichever box fTyping was left on by an
            // earlier move.
            fTyping = i;
            const TOneBeep oneBeep;
            for (const QChar digit : digits) {
                // fTyping is read afresh for each digit, because a full box may have moved it
                // through OnFocusBox: with limits of 3, "192168" pasted into empty boxes gives
                // "192" and "168".
                Box(fTyping)->TakePasted(QString(digit));
                // A digit past the last box refuses the address whole: the rest changes nothing.
                if (Box(fTyping)->Core().OverLengthPending())
                    break;
            }
            return true;
        };
        Box(i)->OnLeave = [this, i] {
            fCore.LeaveBox(i);
            if (!Inside(this))
                fCore.LeaveFrame();
        };
    }
    fCore.OnFocusBox = [this](int position) {
        // Kept apart from the real focus, which Qt may grant only later when the window is not
        // active; a paste under way needs the new position at once.
        fTyping = position;
        Box(position)->setFocus();
    };
}

TPropFrameIP::~TPropFrameIP()
{
    DeleteBoxes(fBoxes);
}

void TPropFrameIP::Bound()
{
    // The full test in OnFrameChar reads the line edit's own limit, so it has to follow each
    // binding. A MaxLength of 0 means no limit here, for which 32767, QLineEdit's default, is set.
    for (int i = 1; i <= 4; ++i)
        fBoxes[size_t(i - 1)]->setMaxLength(fCore.Box(i).MaxLength() > 0 ? fCore.Box(i).MaxLength() : 32767);
}

void TPropFrameIP::SetProp(TPropBase* prop)
{
    fCore.SetProp(prop);
    Bound();
}

void TPropFrameIP::AddProps(const TPropList* props, const QString& name)
{
    fCore.AddProps(props, name);
    Bound();
}

// ---------------------------------------------------------------- IP accounts

TPropFrameIPAccounts::TPropFrameIPAccounts(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PropFrameIPAccounts"));
    // Sized first because the positions below come from width(): the button starts at 239 - 28 =
    // 211 and the text is 210 wide, a gap of 1 pixel.
    resize(239, 45);
    fValidate = new QToolButton(this);
    fValidate->setObjectName(QStringLiteral("BitBtn1"));
    fValidate->setText(QStringLiteral("\u2713"));
    fValidate->setGeometry(width() - 28, 0, 28, 22);
    fEditor = new TPropLineEdit(fCore.Editor(), this);
    fEditor->setObjectName(QStringLiteral("fPropStringEditor"));
    fEditor->setGeometry(0, 0, width() - 28 - 1, 22);
    fEditor->OnFrameKey = [this](TEditorKey key) { return fCore.KeyDown(key); };
    for (int n = 1; n <= 8; ++n) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
        button->setText(QString::number(n));
        button->setCheckable(true);
        button->setGeometry((n - 1) * 28 + 1, 24, 28, 20);
        // clicked is raised by the user's click and not by setChecked, so showing the core's state
        // in ShowButtons does not come back here as a change.
        connect(button, &QToolButton::clicked, this, [this, n](bool down) { fCore.SpeedButtonClick(n, down); });
        fButtons[size_t(n - 1)] = button;
    }
    connect(fValidate, &QToolButton::clicked, this, [this] { fCore.ValidateClick(); });
    fCore.OnButtonsChanged = [this] { ShowButtons(); };
    // Hidden explicitly, so showing the parent does not show the frame; its user has to call show.
    hide();
}

TPropFrameIPAccounts::~TPropFrameIPAccounts()
{
    // The line edit refers to the editor inside fCore and must go before it; the tool buttons hold
    // no such reference and are left to QWidget.
    delete fEditor;
    fEditor = nullptr;
}

void TPropFrameIPAccounts::ShowButtons()
{
    for (int n = 1; n <= 8; ++n) {
        // Keeps setChecked from raising signals while the buttons merely follow the core.
        QSignalBlocker block(fButtons[size_t(n - 1)]);
        fButtons[size_t(n - 1)]->setChecked(fCore.ButtonDown(n));
    }
}

void TPropFrameIPAccounts::SetProp(TPropBase* prop)
{
    fCore.SetProp(prop);
    // Called here so that the buttons match the new object without relying on OnButtonsChanged
    // during binding.
    ShowButtons();
}

void TPropFrameIPAccounts::AddProps(const TPropList* props, const QString& name)
{
    fCore.AddProps(props, name);
    ShowButtons();
}

} // namespace zel
