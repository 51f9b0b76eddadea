#include "data/tfdmcnt.h"

#include "data/db.h"
#include "data/mensajes.h"
#include "data/periodo.h"
#include "data/tfdm.h"

namespace {

const QString kContabilidad = QStringLiteral("CONTABILIDAD");
const QString kGeneral = QStringLiteral("GENERAL");

// The working period lives on the user's row of the company database, so the next
// login (and the other windows' procedures) start where the user left it.
void guarde_periodo(const QString &ano, int mes)
{
    Db::exec(fdm->Kelvara(),
             QStringLiteral("UPDATE USUARIO SET USER_ANOCNT = :ano, USER_PERCNT = :mes "
                            "WHERE USER_COD = :cod"),
             {{QStringLiteral("ano"), ano},
              {QStringLiteral("mes"), mes},
              {QStringLiteral("cod"), fdm->codigo_usuario}});
}

} // namespace

int Tfdmcnt::ano_inicio()
{
    return Periodo::entero(
        fdm->configuracion(kContabilidad, kGeneral, QStringLiteral("AÑO DE INICIO")));
}

int Tfdmcnt::mes_inicio()
{
    return Periodo::entero(
               fdm->configuracion(kContabilidad, kGeneral, QStringLiteral("MES DE INICIO"))) -
           1;
}

void Tfdmcnt::mes_mas()
{
    const PasoPeriodo paso = Periodo::siguiente(mes_trabajo);
    // The year is converted only when it moves.
    if (paso.cambioAno != 0)
        ano_trabajo = QString::number(Periodo::entero(ano_trabajo) + paso.cambioAno);
    mes_trabajo = paso.mes;
    guarde_periodo(ano_trabajo, mes_trabajo);
}

void Tfdmcnt::mes_menos()
{
    // Everything that can fail (the configuration, the year) is read before the
    // period changes, so a failure leaves it where it was.
    const int ano = Periodo::entero(ano_trabajo);
    const int anoInicio = ano_inicio();
    // The first month matters only in the first year.
    const int mesInicio = ano <= anoInicio ? mes_inicio() : 0;
    const PasoPeriodo paso = Periodo::anterior(ano, mes_trabajo, anoInicio, mesInicio);
    if (paso.pitido)
        Mensajes::actual().beep();
    if (paso.cambioAno != 0)
        ano_trabajo = QString::number(ano + paso.cambioAno);
    mes_trabajo = paso.mes;
    guarde_periodo(ano_trabajo, mes_trabajo);
}

void Tfdmcnt::compone_fecha(int dia, QString &texto)
{
    const FechaPeriodo f = Periodo::componer(ano_trabajo, mes_trabajo, dia, u"");
    if (f.pitido)
        Mensajes::actual().beep();
    texto = f.texto;
}

void Tfdmcnt::compone_fecha_admin(int dia, QString &texto)
{
    const FechaPeriodo f = Periodo::componer(ano_trabajo, mes_trabajo, dia, u"/");
    if (f.pitido)
        Mensajes::actual().beep();
    texto = f.texto;
}

void Tfdmcnt::ultimo_dia_mes(QString &texto)
{
    // The closing period has no month of its own: the caller's text stays.
    if (const std::optional<int> dia = Periodo::ultimoDia(ano_trabajo, mes_trabajo))
        texto = QString::number(*dia);
}
