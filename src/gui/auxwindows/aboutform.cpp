/*
 * Builds the About window in one pass, in the constructor. AddLabel appends to the column beside
 * the picture, so the order of the calls is the order on screen. The checksums are taken from the
 * given file while the window is being built. CompanyUrl and MemoryText are static and work
 * without a window.
 */
#include "gui/auxwindows/aboutform.h"
#include "gui/base/icons.h"
#include "core/platform/checksums.h"
#include "core/platform/systeminfo.h"
#include "core/platform/versioninfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {
// The maker's pages: Polish for a program set to Polish, English otherwise.
const char* const companyUrlEn = "https://quillon.example.org/en/";
const char* const companyUrlPl = "https://quillon.example.org/pl/";

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

// The comparison is exact: "pl" gives the Polish page, while "PL", "pl_PL" or an empty string
// gives the English one.
QString TAboutForm::CompanyUrl(const QString& language)
{
    return QLatin1String(language == QLatin1String("pl") ? companyUrlPl : companyUrlEn);
}

TAboutForm::TAboutForm(const QString& programFile, const QString& language, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    auto* layout = new QVBoxLayout(this);
    // The window keeps the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(tr("About") + QLatin1Char(' ') + ProductName());
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(OwnIcon(QStringLiteral("quillon")).pixmap(QSize(167, 167)));
    picture->setAccessibleName(tr("Product picture"));
    top->addWidget(picture, 0, Qt::AlignTop);
    // Must exist before the first AddLabel, which adds to it without a check.
    FColumn = new QVBoxLayout;
    top->addLayout(FColumn);
    layout->addLayout(top);

    QLabel* name = AddLabel("lblSoftName", ProductName());
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(12);
    name->setFont(big);
    AddLabel("lblVersionNo", tr("Version") + QLatin1Char(' ') + FileVersionText());
    const QString copyright = tr("Copyright © 2026 The Quillon developers");
    AddLabel("lblCopyright", copyright);
    const QString link = CompanyUrl(language);
    // The marker stands twice, and the single arg fills both: the address is the link's target and
    // its visible text.
    QLabel* url = AddLabel("lblCompanyURL", QStringLiteral("<a href=\"%1\">%1</a>").arg(link));
    url->setOpenExternalLinks(true);
    url->setTextInteractionFlags(Qt::TextBrowserInteraction);
    FColumn->addWidget(divider());
    AddLabel("lblSystemVersion", QSysInfo::prettyProductName());
    AddLabel("lblIEVersion",
             tr("Kernel %1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()));
    AddLabel("lblMemoryAvailable", MemoryText(PhysicalMemoryBytes()));
    // This text stays when FileChecksums gives no result. Otherwise the sums are shown in
    // hexadecimal, padded with zeros to 4 and 8 digits: a CRC-16 of 0x2f reads "$002f".
    QString hashes = QStringLiteral("CRC16 / CRC32");
    if (const auto sums = FileChecksums(programFile))
        hashes = QStringLiteral("CRC-16: $%1 / CRC-32: $%2")
                     .arg(sums->Crc16, 4, 16, QLatin1Char('0'))
                     .arg(sums->Crc32, 8, 16, QLatin1Char('0'));
    AddLabel("lblHashes", hashes);
    FColumn->addWidget(divider());
    QLabel* small = AddLabel("lblCopyrightInfo", copyright);
    small->setEnabled(false);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Divides as floating point so that the result is rounded, not cut: 1,572,864 bytes are 1.5 MB and
// show as 2, and 8,589,934,592 bytes show as 8192.
QString TAboutForm::MemoryText(quint64 bytes)
{
    return tr("Memory available to the system: %1 MB")
        .arg(qRound64(double(bytes) / (1024.0 * 1024.0)));
}

// Returns the label so that the caller can go on to change its font, links or state. The dialog
// owns it, and the name becomes its object name.
QLabel* TAboutForm::AddLabel(const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    FColumn->addWidget(label);
    return label;
}
