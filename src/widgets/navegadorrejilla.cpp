/*
 * Builds the record navigator of a grid: four tool buttons that move the view's current index to
 * the first, previous, next or last row, keeping the current column. Every move goes through one
 * clamp, so stepping off either end stays on the edge row. Siguiente and Último first ask the
 * dataset for rows it has not read, so the cursor can go past the rows loaded so far.
 */
#include "widgets/navegadorrejilla.h"

#include "data/clientdataset.h"
#include "widgets/rejilladatos.h"

#include <QBoxLayout>
#include <QTableView>
#include <QToolButton>

namespace NavegadorRejilla {

QToolButton *boton(QWidget *padre, QBoxLayout *fila, QStyle::StandardPixmap icono,
                   const QString &nombre, std::function<void()> accion)
{
    auto *b = new QToolButton(padre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(nombre);
    b->setAccessibleName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    // padre is the connection's context, so the connection ends when padre is destroyed.
    QObject::connect(b, &QToolButton::clicked, padre, std::move(accion));
    fila->addWidget(b);
    return b;
}

void agregarMovimientos(QWidget *padre, QBoxLayout *fila, RejillaDatos *rejilla)
{
    // Clamps the target into 0..rowCount-1 and does nothing on an empty model. The column stays
    // the current one, or 0 when there is no current index. Example: on row 0, Anterior asks for
    // -1 and stays on 0.
    const auto moverA = [rejilla](int f) {
        ModeloRejilla *m = rejilla->modelo();
        if (m->rowCount() == 0)
            return;
        QTableView *v = rejilla->vista();
        const int col = v->currentIndex().isValid() ? v->currentIndex().column() : 0;
        const QModelIndex i = m->index(qBound(0, f, m->rowCount() - 1), col);
        v->setCurrentIndex(i);
        v->scrollTo(i);
    };
    // Gives -1 when there is no current index, so Siguiente then goes to row 0.
    const auto actual = [rejilla] { return rejilla->vista()->currentIndex().row(); };
    boton(padre, fila, QStyle::SP_MediaSkipBackward, QStringLiteral("Primero"),
          [moverA] { moverA(0); });
    boton(padre, fila, QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"),
          [moverA, actual] { moverA(actual() - 1); });
    boton(padre, fila, QStyle::SP_MediaSeekForward, QStringLiteral("Siguiente"),
          [rejilla, moverA, actual] {
              const int f = actual() + 1;
              ClientDataSet *ds = rejilla->dataset();
              // Asks for one more batch only when stepping past the last loaded row while the
              // dataset still has rows unread.
              if (ds && f >= rejilla->modelo()->rowCount() && !ds->todoTraido())
                  ds->fetchMore();
              moverA(f);
          });
    boton(padre, fila, QStyle::SP_MediaSkipForward, QStringLiteral("Último"), [rejilla, moverA] {
        if (ClientDataSet *ds = rejilla->dataset(); ds && ds->isOpen())
            ds->fetchAll();
        moverA(rejilla->modelo()->rowCount() - 1);
    });
}

} // namespace NavegadorRejilla
