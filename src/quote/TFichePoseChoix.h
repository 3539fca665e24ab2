#pragma once
// "Choix de la pose": the poses of the reference base, by label; "Valider"
// returns the selected one.
#include <QDialog>
#include <QIcon>
#include <QList>

#include <string>

class QListWidget;
class QPushButton;

class TFichePoseChoix : public QDialog {
    Q_OBJECT
public:
    explicit TFichePoseChoix(QWidget* proprietaire = nullptr);
    ~TFichePoseChoix() override;

    // In: the pose to preselect (empty: the first one); out: the chosen pose.
    std::string idPose;

    QListWidget* lvListe;
    QPushButton* btnValider;
    QPushButton* btnFermer;
    QList<QIcon> imgListe;

    // The caller's image list replaces the dialog's own (an empty one is ignored).
    void DefinirImages(const QList<QIcon>& images);
    void RemplirListe();
    void btnValiderClick();
};
