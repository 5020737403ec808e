#pragma once
// The page of one Joinel Zora lighted fitting, a display only: the fitting's
// picture and title, three light-mode buttons (RGB, Flash, Blink), the LED
// brightness, the turn-off and monitor buttons and the colour palette with
// a red ring round it. None of its controls sends anything; the main view
// shows three of them for a Joinel Zora box.

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;

class JoinelDezuView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageWidth = 322;
    static constexpr int PageHeight = 427;
    static constexpr int PaletteSize = 163;
    static constexpr int RingSize = 182;

    explicit JoinelDezuView(QWidget* parent = nullptr);

    // Re-translates the title and captions; language is a LanguageIndex.
    void resetLanguage(int language);

    // The ring drawn round the palette.
    QRect paletteRing() const;

    int paletteX = 0;
    int paletteY = 0;
    QString rgbButtonStyle;
    QString flashButtonStyle;
    QString blinkButtonStyle;
    QString turnOffButtonStyle;

    QLabel* titleLabel = nullptr;
    QPushButton* close_Monitor = nullptr;
    QPushButton* btn_turnoff = nullptr;
    QPushButton* btn_editFanName = nullptr;
    QLabel* paletteLabel = nullptr;
    QPushButton* modeButton[3] = {};
    QLabel* modeCaption[3] = {};
    QButtonGroup* modeGroup = nullptr;
    QSlider* slider_Light = nullptr;
    QLabel* brightnessCaption = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
