/*
 * The lower-cased suffix alone picks the writer, so REPORT.PDF and report.pdf end the same way.
 * PDF is laid out from the very HTML that is otherwise saved as it is.
 */
#include "gui/app/reportexport.h"
#include "core/base/savefile.h"
#include "core/workspace/commissioningreport.h"

#include <QDir>
#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

QString SaveCommissioningReport(const QString& path, const std::vector<TComPortItem*>& lines)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return TCommissioningReport::Save(path, TCommissioningReport::Csv(lines));
    const QString html = TCommissioningReport::Html(lines, QDateTime::currentDateTime());
    if (suffix != QLatin1String("pdf"))
        return TCommissioningReport::Save(path, html);
    // Made in memory, so that the file is written whole or not at all.
    QByteArray pdf;
    {
        // The inner scope matters: the writer, declared after the buffer, is destroyed before it,
        // and the bytes are looked at only once both are gone.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    if (pdf.isEmpty())
        return QCoreApplication::translate("TCommissioningReport", "%1 could not be written")
            .arg(QDir::toNativeSeparators(path));
    return SaveWholeFile(path, pdf);
}
