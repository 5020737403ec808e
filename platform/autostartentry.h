#pragma once
// The program's entry in the desktop session's autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart): a desktop entry
// that starts the program with --autostart when the user logs in.

#include <QString>

class AutostartEntry
{
public:
    // The argument the entry passes; with it the main view starts hidden.
    static constexpr const char* Argument = "--autostart";
    static constexpr const char* FileName = "prismora.desktop";

    // The entry in `folder`; by default the user's autostart folder.
    explicit AutostartEntry(QString folder = QString());

    static QString defaultFolder();
    QString filePath() const { return m_path; }

    // The entry's text for the program at `programPath`; empty when the path
    // cannot be written on an Exec line (it holds a line break).
    static QString desktopText(const QString& programPath);
    // `argument` quoted for an Exec line, before the key-file escapes.
    static QString execArgument(const QString& argument);

    // The entry's Exec line names `programPath` with the autostart argument.
    bool pointsAt(const QString& programPath) const;

    // On: writes the entry unless it already starts `programPath` (an entry
    // the user switched off in the desktop's settings but that starts this
    // program stays as it is). Off: removes it. False when the file could
    // not be written or removed; the reason is logged.
    bool apply(bool on, const QString& programPath) const;

private:
    QString m_path;
};
