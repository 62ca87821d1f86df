// The modeless replace dialog: text of a fixed byte length and foreground
// and background colours, in the selection, the current page or every page.
// It asks what to do when the replacement is shorter or longer than the
// text it replaces, and stays open between replacements.
#pragma once

#include <QDialog>

class CCellscribeDoc;
class CEditSession;
class CColourComboBox;
class QLineEdit;
class QRadioButton;

class CReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    CReplaceDialog(CCellscribeDoc& doc, CEditSession& session, QWidget* parent = nullptr);

    QLineEdit* FindEdit() const { return find_; }
    QLineEdit* ReplacementEdit() const { return replacement_; }
    CColourComboBox* ColourList(int controlId) const;
    QRadioButton* ScopeButton(int scope) const { return scopes_[scope]; }
    int Scope() const;

  public slots:
    // "替换(&R)": false when a question was cancelled or nothing could be done.
    bool RunReplace();

  private:
    CCellscribeDoc& doc_;
    CEditSession& session_;
    QLineEdit* find_;
    QLineEdit* replacement_;
    CColourComboBox* fgFrom_;
    CColourComboBox* fgTo_;
    CColourComboBox* bgFrom_;
    CColourComboBox* bgTo_;
    QRadioButton* scopes_[3];
};
