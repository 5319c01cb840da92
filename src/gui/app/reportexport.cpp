/*
 * Picks the report's format from the file name and writes it, with CSV and HTML going through
 * TCommissioningReport and PDF through a printed text document.
 */
#include "app/reportexport.h"
#include "workspace/commissioningreport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

QString SaveCommissioningReport(const QString& path, const std::vector<TComPortItem*>& lines)
{
    // Lower-cased, so "Plant.v2.CSV" yields "csv": just the part after the last dot counts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return TCommissioningReport::Save(path, TCommissioningReport::Csv(lines));
    // Made before the PDF test because the PDF is printed from this same HTML.
    const QString html = TCommissioningReport::Html(lines, QDateTime::currentDateTime());
    if (suffix != QLatin1String("pdf"))
        return TCommissioningReport::Save(path, html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    return QFileInfo(path).size() > 0
               ? QString()
               : QCoreApplication::translate("TCommissioningReport", "%1 could not be written")
                     .arg(path);
}
