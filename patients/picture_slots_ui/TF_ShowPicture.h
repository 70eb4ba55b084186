#pragma once
// One picture on the whole screen: maximised, without border, at its natural size in the
// middle of a bevelled panel. A click on the picture or Esc closes it.
#include <QDialog>

class QLabel;

namespace clinic::patients::pictureslots {

class TF_ShowPicture : public QDialog {
public:
    explicit TF_ShowPicture(QWidget* parent = nullptr);
    void setPicture(const QImage& image);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_image;
};

}  // namespace clinic::patients::pictureslots
