// The banner plug-in's sized message window: a label measured from its text
// and an OK button centred below it.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

struct InfoBoxLayout {
    QRect label;  // in the window's client area
    QSize window; // client size
    QRect okButton;
};

// W = 7 pixels a byte of the longest line (counted in GBK), H = 14 pixels a
// line; the window is 80 pixels wider and higher than that. Empty text has
// no lines at all. Those figures fit the original's screen font; W and H grow
// to `textSize` (what the label needs for its text here), so none is cut off.
InfoBoxLayout LayoutInfoBox(const QString& info, QSize textSize = QSize());

class CInfoBox : public QDialog {
    Q_OBJECT
  public:
    CInfoBox(const QString& info, const QString& title, QWidget* parent);
    QLabel* label() const { return label_; }
    QPushButton* okButton() const { return ok_; }

    // Shows the window modally, owned by `parent`; an empty title gives the
    // plug-in's own.
    static void ShowInfo(const QString& info, const QString& title, QWidget* parent);

  private:
    QLabel* label_;
    QPushButton* ok_;
};
