// A drop-down list of colours, each item drawn as its number ("%02d:") in a
// 25-pixel column and a framed swatch; item 0 is blank and means "no colour".
// Foreground lists: palette 0-7 numbered 30-37, then 8-15 numbered 30-37
// again; background lists: palette 0-7 numbered 40-47.
#pragma once

#include <QComboBox>

class CColourComboBox : public QComboBox {
    Q_OBJECT
  public:
    enum Kind { Foreground, Background };
    CColourComboBox(Kind kind, QWidget* parent = nullptr);

    // -1 for the blank item, else the palette entry.
    int ColourValue() const { return currentIndex() - 1; }
    void SetColourValue(int value) { setCurrentIndex(value + 1); }

  protected:
    // The closed list shows the chosen colour the way the open list draws it.
    void paintEvent(QPaintEvent* event) override;
};
