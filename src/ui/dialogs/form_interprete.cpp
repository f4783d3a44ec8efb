#include "ui/dialogs/form_interprete.h"

#include "astro/chart_panel.h"
#include "astro/interpretation.h"
#include "core/common/messages.h"
#include "draw/chart_icons.h"
#include "settings/display_colours.h"
#include "ui/common/printer_setup.h"
#include "ui/common/qt_colours.h"
#include "ui/common/rich_edit_sink.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace agenda {

namespace {

constexpr int kWidth = 613;
constexpr int kMinimumHeight = 300;
constexpr int kInitialHeight = 449;

// The busy cursor for the guard's life.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

} // namespace

TFormInterprete::TFormInterprete(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInterprete"));
    setWindowTitle(QStringLiteral("Interprétation du thème"));
    setMinimumSize(kWidth, kMinimumHeight);
    setMaximumWidth(kWidth);
    resize(kWidth, kInitialHeight);

    RzLabel1 = new QLabel(this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setAlignment(Qt::AlignCenter);
    QFont bold = RzLabel1->font();
    bold.setBold(true);
    RzLabel1->setFont(bold);
    RzLabel1->setAutoFillBackground(true);
    QPalette tinted = RzLabel1->palette();
    tinted.setColor(QPalette::Window, ToQColor(TintPanelColour(PaletteLookup(palette()))));
    RzLabel1->setPalette(tinted);
    RzLabel1->setMinimumHeight(24);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(ChartIcon(TChartIcon::Print));
    SpeedButton1->setFixedSize(23, 22);
    SpeedButton1->setToolTip(QStringLiteral("Imprimer l'interprétation"));
    SpeedButton1->setAccessibleName(QStringLiteral("Imprimer l'interprétation"));
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormInterprete::SpeedButton1Click);

    RichEdit3 = new QTextEdit(this);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    RichEdit3->setReadOnly(true);
    RichEdit3->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit3->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit3->setFont(QFont(QStringLiteral("Courier New"), 8));
    RichEdit3->setAccessibleName(QStringLiteral("Interprétation du thème"));

    LabelArchive = new QLabel(this);
    LabelArchive->setObjectName(QStringLiteral("LabelArchive"));
    LabelArchive->setWordWrap(true);
    QPalette warning = LabelArchive->palette();
    warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelArchive->setPalette(warning);
    LabelArchive->hide();

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnOK->setAutoDefault(true);
    // Escape closes the dialog as well (QDialog's reject): OK is both the
    // default and the cancel button.
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(RzLabel1, 1);
    top->addWidget(SpeedButton1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelArchive, 1);
    bottom->addWidget(BitBtnOK, 0, Qt::AlignRight | Qt::AlignBottom);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addLayout(top);
    column->addWidget(RichEdit3, 1);
    column->addLayout(bottom);

    setTabOrder(RichEdit3, BitBtnOK);
    setTabOrder(BitBtnOK, SpeedButton1);
    // The keys scroll the text from the start; Enter and Escape still close.
    RichEdit3->setFocus();

    if (const QScreen *s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kInitialHeight / 2));
    }
}

void TFormInterprete::WriteReport(TScriptArchive &archive, const QString &title, const TThemeAstral &chart,
                                  TDateTime instantGmt)
{
    std::vector<TScriptFailure> failures;
    {
        const TBusyCursor busy;
        TRichEditSink sink(RichEdit3);
        failures = WriteInterpretation(sink, archive, title, chart, instantGmt);
        // The view goes to the start once the layout knows of the report.
        sink.Flush();
        RichEdit3->moveCursor(QTextCursor::Start);
        RichEdit3->ensureCursorVisible();
    }
    RzLabel1->setText(title.trimmed() + (chart.Method.precise ? kPreciseChartMark : QString()));
    const QString note = ArchiveFailureText(archive.Path(), failures);
    LabelArchive->setText(note);
    LabelArchive->setVisible(!note.isEmpty());
}

QString TFormInterprete::Title() const
{
    return RzLabel1->text();
}

QString TFormInterprete::ArchiveNote() const
{
    return LabelArchive->isVisibleTo(this) ? LabelArchive->text() : QString();
}

void TFormInterprete::SpeedButton1Click()
{
    TPrintJob job;
    job.docName = Title();
    const auto print = [this](QPagedPaintDevice &device) {
        Print(device);
        return true;
    };
    if (PrintPages(job, this, print) == TPrintOutcome::Failed)
        ShowWarning(kPrintFailedText);
}

void TFormInterprete::Print(QPagedPaintDevice &device)
{
    RichEdit3->document()->print(&device);
}

} // namespace agenda
