#pragma once
// A picture stretched to its frame while keeping its proportions, centred.
#include <QPixmap>
#include <QWidget>

class TImageProportionnelle : public QWidget {
public:
    explicit TImageProportionnelle(QWidget* parent = nullptr);
    void setPixmap(const QPixmap& image);
    const QPixmap& pixmap() const { return image_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QPixmap image_;
};

// Loads a bitmap file; raises EFichier naming the file when it cannot.
QPixmap ChargerImage(const std::string& chemin);

// The module's logo (`repertoire` + "Kelvra.bmp", 450 x 250 at least) as the
// child "imgLogo" of `parent`; raises EFichier when it cannot be loaded.
TImageProportionnelle* CreerLogo(QWidget* parent, const std::string& repertoire);

// The white background of the launch window and the hub.
void FondBlanc(QWidget* fenetre);
