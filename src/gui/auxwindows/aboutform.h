#pragma once
#include <QDialog>

class QLabel;
class QVBoxLayout;

// The About window: product, version, this machine's system and memory, and the checksums of
// the program file, so support staff see which build a user runs and whether it is intact.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    // programFile: the file whose checksums are shown (the running program); language: the
    // program's language setting, which picks the maker's page.
    TAboutForm(const QString& programFile, const QString& language, QWidget* parent = nullptr);

    // The maker's page in the program's language: Polish for "pl", English otherwise.
    static QString CompanyUrl(const QString& language);

    // "Memory available to the system: %1 MB" for so many bytes, rounded to whole MB.
    static QString MemoryText(quint64 bytes);

private:
    QLabel* AddLabel(const char* name, const QString& text);

    QVBoxLayout* FColumn;
};
