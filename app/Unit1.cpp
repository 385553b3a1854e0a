// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Unit1.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolTip>
#include <ctime>

#include "app/accessible_window.h"
#include "app/check_description.h"
#include "app/error_box.h"
#include "app/input_dialogs.h"
#include "app/window_fonts.h"
#include "remember/listed_check_history.h"
#include "report/report.h"
#include "run/check_run.h"
#include "run/result_list.h"

TForm1* Form1 = nullptr;

// The window's icon is compiled into the window library; a static library's resources are registered
// by hand.
static void RegisterWindowResources() {
    Q_INIT_RESOURCE(phonecheck);
}

namespace {

using phonecheck::app::CallHandler;
using phonecheck::app::FileDialog;

constexpr const char* kSaveTitle = "Save illegal telephone numbers to file";
// What Save can write, in the order its dialog offers them: the text list (all files shown, as the
// dialog always has), then the reports of the check the list shows.
enum SaveKind { kSaveTextList = 0, kSaveCsvReport = 1, kSaveJsonReport = 2 };
constexpr const char* kSaveFilter = "Text list|*|CSV report (*.csv)|*.csv|JSON report (*.json)|*.json";
// The count box's caption: two lines, broken at the carriage return.
constexpr const char* kCountCaption = "Number of\rillegal Phones";

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The window's icon at the sizes a desktop shows it, as raw pixels rendered beforehand from phonecheck.svg
// (scripts/render-window-icon.sh): made without an image reader, so that showing the window loads neither
// the SVG library nor Qt's image plugins first. A size whose file is not whole is left out.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QByteArray pixels =
            QResource(QString(":/phonecheck/window-icon/phonecheck-%1.rgba").arg(size)).uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));  // a copy: the image only borrows pixels
    }
    return icon;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Memo1(nullptr),
      OD1(this, FileDialog::Purpose::Open),
      BStart(nullptr),
      Bsort(nullptr),
      Bsave(nullptr),
      SD1(this, FileDialog::Purpose::Save),
      LE1(nullptr),
      Label1(nullptr),
      RG1(nullptr) {
    setObjectName("Form1");
    RegisterWindowResources();
    BuildControls();
    WireEvents();
    CallHandler(this, [this] { FormCreate(this); });
}

void TForm1::BuildControls() {
    setWindowTitle("Check for illegal phones");
    setWindowIcon(WindowIcon());
    setFixedSize(212, 460);
    setFont(phonecheck::app::WindowFont());

    Label1 = new QLabel("Please Wait", this);
    Label1->setObjectName("Label1");
    Label1->setFont(phonecheck::app::NoticeFont());
    QPalette noticePalette = Label1->palette();
    noticePalette.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(noticePalette);
    Label1->move(123, 144);
    Label1->adjustSize();
    Label1->setVisible(false);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(9, 8, 105, 441);
    Memo1->setFont(phonecheck::app::MemoFont());
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setTabChangesFocus(true);

    BStart = MakeButton(this, "BStart", "Start", QRect(128, 8, 75, 25));
    Bsort = MakeButton(this, "Bsort", "Sort", QRect(128, 48, 75, 25));
    Bsave = MakeButton(this, "Bsave", "Save", QRect(128, 88, 75, 25));

    SD1.DefaultExt = "txt";
    SD1.FilterDefaultExts = {"txt", "csv", "json"};
    SD1.RememberAs = "Save";

    LE1 = new phonecheck::app::LabeledEdit(this, "LE1");
    LE1->setObjectName("LE1");
    LE1->EditLabel()->setObjectName("LE1Label");
    LE1->setGeometry(124, 427, 77, 21);

    RG1 = new phonecheck::app::RadioGroup(this, "Source", {"State (MW)", "T5401"});
    RG1->setObjectName("RG1");
    RG1->setGeometry(120, 184, 89, 81);
    RG1->SetItemIndex(0);

    setTabOrder(Memo1, BStart);
    setTabOrder(BStart, Bsort);
    setTabOrder(Bsort, Bsave);
    setTabOrder(Bsave, LE1);
    setTabOrder(LE1, RG1->Item(0));
    setTabOrder(RG1->Item(0), RG1->Item(1));
    Memo1->setFocus();
    phonecheck::app::MakeWindowAccessible(*this);
}

void TForm1::WireEvents() {
    connect(BStart, &QPushButton::clicked, this,
            [this] { CallHandler(this, [this] { BStartClick(BStart); }); });
    connect(Bsort, &QPushButton::clicked, this, [this] { CallHandler(this, [this] { BsortClick(Bsort); }); });
    connect(Bsave, &QPushButton::clicked, this, [this] { CallHandler(this, [this] { BsaveClick(Bsave); }); });
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] { DescribeCursorLine(); });
    Memo1->viewport()->installEventFilter(this);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    move(1, 1);
    LE1->SetLabelCaption(kCountCaption);
}

void TForm1::BStartClick(QObject* /*Sender*/) {
    phonecheck::RunCheck(*this, m_checkState);
}

void TForm1::BsortClick(QObject* /*Sender*/) {
    // The lines move with their facts: a line keeps its phone's code and Tab file place after the sort.
    m_listed.SortLines();
    PutResultLines(m_listed.Lines());
}

void TForm1::BsaveClick(QObject* /*Sender*/) {
    SD1.Title = kSaveTitle;
    SD1.Filter = kSaveFilter;
    if (!SD1.Execute()) {
        return;
    }
    const std::string fileName = QFile::encodeName(SD1.FileName).toStdString();
    switch (SD1.FilterIndex) {
        case kSaveCsvReport:
            phonecheck::WriteOutputFile(fileName, phonecheck::CsvReport(m_listed.Report()),
                                        m_listed.Inputs());
            return;
        case kSaveJsonReport:
            phonecheck::WriteOutputFile(fileName, phonecheck::JsonReport(m_listed.Report()),
                                        m_listed.Inputs());
            return;
        default:
            if (m_listed.Incomplete() && !phonecheck::app::AskQuestionBox(this, IncompleteListQuestion())) {
                return;
            }
            phonecheck::WriteResultFile(fileName, ResultLines(), m_listed.Inputs());
            return;
    }
}

std::string TForm1::IncompleteListQuestion() const {
    const std::size_t count = m_listed.LineCount();
    const std::string listed = count == 0   ? "no illegal phone"
                               : count == 1 ? "1 illegal phone"
                                            : std::to_string(count) + " illegal phones";
    return "The last check failed after it had listed " + listed +
           "; the list is not complete. Save it anyway?";
}

std::vector<std::string> TForm1::ResultLines() const {
    std::vector<std::string> lines;
    const QTextDocument* document = Memo1->document();
    if (document->isEmpty()) {
        return lines;
    }
    lines.reserve(static_cast<std::size_t>(document->blockCount()));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

void TForm1::PutResultLines(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += QString::fromStdString(lines[i]);
    }
    Memo1->setUpdatesEnabled(false);
    // The edit gives the whole new text the format its cursor would type with: a plain one, not the bold
    // of a new line the cursor stood at.
    Memo1->setCurrentCharFormat(QTextCharFormat());
    Memo1->setPlainText(text);
    MarkNewLines();
    Memo1->setUpdatesEnabled(true);
}

void TForm1::MarkNewLines() {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextDocument* document = Memo1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (m_listed.IsNew(static_cast<std::size_t>(block.blockNumber()))) {
            QTextCursor line(block);
            line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            line.mergeCharFormat(bold);
        }
    }
}

std::optional<std::string> TForm1::AskForFile(phonecheck::InputKind kind) {
    const phonecheck::app::InputDialog& dialog = phonecheck::app::InputDialogFor(kind);
    OD1.Title = QString::fromUtf8(dialog.title);
    OD1.Filter = QString::fromUtf8(dialog.filter);
    OD1.FileName.clear();
    // Each input's dialog proposes the file last chosen for it, else starts in the folder its file was
    // last chosen from, also in a later run: a check repeated is Start and Enter three times.
    OD1.RememberAs = QString::fromUtf8(dialog.rememberAs);
    OD1.ProposeLastFile = true;
    if (!OD1.Execute()) {
        return std::nullopt;
    }
    return QFile::encodeName(OD1.FileName).toStdString();
}

void TForm1::SetBusyVisible(bool visible) {
    Label1->setVisible(visible);
}

void TForm1::ProcessPendingMessages() {
    QCoreApplication::processEvents();
    // Qt gathers repaints and delivers them on a timer; paint what is due now, the busy notice above all.
    repaint();
}

void TForm1::ClearResults(const phonecheck::CheckInputs& inputs) {
    // The run scans right after this, under the source selected now.
    m_listed.Begin(inputs, SelectedSource());
    m_checkedAt = static_cast<std::int64_t>(std::time(nullptr));
    m_history = phonecheck::OpenListedCheckHistory(inputs, m_checkedAt, "phonecheck " PHONECHECK_VERSION);
    Memo1->setCurrentCharFormat(QTextCharFormat());  // no bold of the last list carried into the next
    Memo1->clear();
    // The count box describes a finished check only.
    LE1->setToolTip(QString());
    LE1->setAccessibleDescription(QString());
}

void TForm1::AppendResult(const std::string& line) {
    m_listed.AddLine(line);
    Memo1->appendPlainText(QString::fromStdString(line));
}

void TForm1::AppendIllegalPhone(const phonecheck::IllegalPhone& phone) {
    Memo1->appendPlainText(QString::fromStdString(m_listed.AddPhone(phone)));
}

QString TForm1::LineFacts(int line) const {
    return line < 0 ? QString() : QString::fromLocal8Bit(m_listed.Explain(static_cast<std::size_t>(line)));
}

int TForm1::LineAt(const QPoint& pos) const {
    if (Memo1->document()->isEmpty()) {
        return -1;
    }
    // cursorForPosition gives the nearest place: below the last line it is still the last line.
    const QTextCursor nearest = Memo1->cursorForPosition(pos);
    const QRect lineRect = Memo1->cursorRect(nearest);
    return pos.y() >= lineRect.top() && pos.y() <= lineRect.bottom() ? nearest.blockNumber() : -1;
}

void TForm1::DescribeCursorLine() {
    const QString facts = LineFacts(Memo1->document()->isEmpty() ? -1 : Memo1->textCursor().blockNumber());
    if (Memo1->accessibleDescription() != facts) {
        Memo1->setAccessibleDescription(facts);
    }
    if (Memo1->hasFocus() && !facts.isEmpty()) {
        const QRect cursor = Memo1->cursorRect();
        QToolTip::showText(Memo1->viewport()->mapToGlobal(cursor.bottomRight()), facts, Memo1->viewport(),
                           cursor);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Memo1->viewport() || event->type() != QEvent::ToolTip) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const int line = LineAt(help->pos());
    const QString facts = LineFacts(line);
    if (facts.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        const QRect lineRect = Memo1->cursorRect(QTextCursor(Memo1->document()->findBlockByNumber(line)));
        QToolTip::showText(help->globalPos(), facts, Memo1->viewport(),
                           QRect(0, lineRect.top(), Memo1->viewport()->width(), lineRect.height()));
    }
    return true;
}

int TForm1::ResultCount() const {
    const QTextDocument* document = Memo1->document();
    return document->isEmpty() ? 0 : document->blockCount();
}

void TForm1::SetCountText(const std::string& text) {
    LE1->setText(QString::fromStdString(text));
    m_listed.MarkFinished();
    const QString description = phonecheck::app::CheckDescription(m_listed.Inputs(), m_listed.ListedSource(),
                                                                  QDateTime::fromSecsSinceEpoch(m_checkedAt));
    LE1->setToolTip(description);
    LE1->setAccessibleDescription(description);
}

phonecheck::Source TForm1::SelectedSource() const {
    return RG1->ItemIndex() == 1 ? phonecheck::Source::T5401 : phonecheck::Source::StateMW;
}

std::optional<std::string> TForm1::KeepFinishedRun(const std::vector<std::string>& warnings) {
    m_listed.SetWarnings(warnings);
    if (!m_history.valid()) {
        return std::nullopt;  // no check under way: nothing to record
    }
    phonecheck::ReportHistory history = m_history.get();
    std::optional<std::string> notRecorded = phonecheck::RecordListedCheck(m_listed, history);
    Memo1->setUpdatesEnabled(false);
    MarkNewLines();
    Memo1->setUpdatesEnabled(true);
    // The line the cursor stands on now says since when it has been listed.
    DescribeCursorLine();
    return notRecorded;
}

void TForm1::ShowWarnings(const std::vector<std::string>& warnings) {
    phonecheck::app::ShowWarningBox(this, warnings);
}
