// The banner window's flat button: drawn flat, with a thin raised edge while
// the pointer is over it and a sunken one while pressed; a release outside
// the button is no click.
#pragma once

#include <QToolButton>

class CFlatButton : public QToolButton {
    Q_OBJECT
  public:
    CFlatButton(const QString& caption, QWidget* parent);
};
