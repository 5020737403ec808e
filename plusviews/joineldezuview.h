#pragma once
// The page of one Joinel Zora lighted fitting. This is its least form, a
// display only: the main view shows three of them for a Joinel Zora box.

#include <QWidget>

class JoinelDezuView : public QWidget
{
    Q_OBJECT

public:
    explicit JoinelDezuView(QWidget* parent = nullptr);

    // Re-translates the page's texts; language is a LanguageIndex.
    void resetLanguage(int language);
};
