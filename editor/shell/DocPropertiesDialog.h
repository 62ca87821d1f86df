// Dialog 1016 "文件属性": canvas size, author, and behind "更多&>>" the
// keywords and the comment. Texts come and go as GBK bytes.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class CDocPropertiesDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kResourceId = 1016;
    static constexpr int kMoreHeight = 168;

    explicit CDocPropertiesDialog(QWidget* parent = nullptr);

    void SetValues(const std::string& author, const std::string& keywords,
                   const std::string& comment, int width, int height);
    std::string Author() const;
    std::string Keywords() const;
    std::string Comment() const;
    int PageWidth() const;
    int PageHeight() const;

    bool IsExpanded() const { return expanded_; }
    void ToggleMore();

    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QLineEdit* authorEdit() const { return author_; }
    QLineEdit* keywordsEdit() const { return keywords_; }
    QPlainTextEdit* commentEdit() const { return comment_; }
    QPushButton* moreButton() const { return more_; }

  private:
    QSpinBox* width_;
    QSpinBox* height_;
    QLineEdit* author_;
    QLineEdit* keywords_;
    QPlainTextEdit* comment_;
    QPushButton* more_;
    QWidget* extra_;
    bool expanded_ = false;
};
