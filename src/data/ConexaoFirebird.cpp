/*
 * Connects to Firebird through its object API and runs SQL with QVariant parameters, returning
 * QSqlRecord rows. ConexaoFirebird holds an Estado that owns the attachment, at most one explicit
 * transaction, and a cache of prepared statements keyed by SQL text. executar binds the values
 * into an input message built from their runtime types and runs the statement in the explicit
 * transaction. Without one, it uses a transaction of its own and commits it, repeating a
 * repeatable failure up to three runs in all. Firebird errors become ErroDados, chosen by status
 * code. A broken attachment is dropped, and the next operation attaches again with the credentials
 * given to abrir; if an explicit transaction was open, every operation fails until
 * desfazerTransacao is called. The file also keeps a process-wide lock wait, a name registry of
 * connections, per-thread table reservations, and a converter from :name parameters to "?".
 */
#include "data/ConexaoFirebird.h"

#include "data/ErroDados.h"
#include "data/ReservaTabelas.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlField>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

using namespace Firebird;

namespace data {

namespace {

// Character set id used both for every bound text parameter and to recognise UTF8 CHAR columns
// when reading.
constexpr unsigned CharsetUtf8 = 4;
// Total runs of an auto-commit statement, the first included.
constexpr int TentativasAutomaticas = 3;
// When the cache already holds this many statements, all of them are freed before the new one is
// added.
constexpr size_t LimiteCache = 96;

// The engine's own formatted message, used when no known code matches and as abrir's last error
// text.
QString textoDoStatus(IUtil *util, IStatus *status)
{
    char buffer[2048];
    util->formatStatus(buffer, sizeof buffer, status);
    return QString::fromUtf8(buffer).trimmed();
}

// The error codes of a status vector, in order, without their arguments.
std::vector<long> codigosDoStatus(IStatus *status)
{
    // The vector is read as tag/value pairs, except isc_arg_cstring, which takes three slots (tag,
    // length, pointer). Only isc_arg_gds values are kept, and a null vector gives an empty list.
    std::vector<long> codigos;
    const intptr_t *v = status->getErrors();
    while (v && v[0] != isc_arg_end) {
        if (v[0] == isc_arg_cstring) {
            v += 3;
            continue;
        }
        if (v[0] == isc_arg_gds)
            codigos.push_back(static_cast<long>(v[1]));
        v += 2;
    }
    return codigos;
}

bool temCodigo(IStatus *status, ISC_STATUS codigo)
{
    const std::vector<long> codigos = codigosDoStatus(status);
    return std::find(codigos.begin(), codigos.end(), static_cast<long>(codigo)) != codigos.end();
}

// The text quotes the current wait, so it follows definirEsperaBloqueio.
ErroDados erroBloqueio()
{
    return ErroDados(QStringLiteral("Outra estação está gravando os mesmos dados há mais de %1 "
                                    "segundos. Nada foi gravado; tente de novo em instantes.")
                         .arg(ConexaoFirebird::esperaBloqueio()),
                     ErroDados::Tipo::Bloqueio);
}

// The codes by which the client library says the attachment is gone: the connection broke,
// or the server or the database was shut down. Never told by the engine's English texts.
bool conexaoPerdida(IStatus *status)
{
    for (const ISC_STATUS codigo :
         {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
          isc_conn_lost, isc_shutdown, isc_att_shutdown, isc_net_server_shutdown})
        if (temCodigo(status, codigo))
            return true;
    return false;
}

ErroDados erroPerda()
{
    return ErroDados(MensagemConexaoPerdida(), ErroDados::Tipo::ConexaoPerdida);
}

// Order decides the kind. A lost connection is checked first, so a broken attachment is never
// reported as a conflict. A status carrying both a lock timeout and a conflict code becomes
// Bloqueio.
ErroDados erroDe(IUtil *util, IStatus *status)
{
    if (conexaoPerdida(status))
        return erroPerda();
    if (temCodigo(status, isc_arith_except) || temCodigo(status, isc_string_truncation) ||
        temCodigo(status, isc_numeric_out_of_range))
        return ErroDados(QStringLiteral("Um valor informado não cabe no campo do banco de dados "
                                        "(texto longo demais ou número fora da faixa)."));
    if (temCodigo(status, isc_lock_timeout))
        return erroBloqueio();
    if (temCodigo(status, isc_update_conflict) || temCodigo(status, isc_deadlock) ||
        temCodigo(status, isc_lock_conflict))
        return ErroDados(QStringLiteral("Outra estação gravou os mesmos dados ao mesmo tempo. "
                                        "Nada foi gravado; tente de novo."),
                         ErroDados::Tipo::Conflito);
    return ErroDados(textoDoStatus(util, status));
}

// An IStatus that disposes of itself.
struct Status
{
    IStatus *s;
    ThrowStatusWrapper w;
    // s is declared before w, so it is created first and the wrapper gets a valid status. Calls
    // made through w throw FbException on error.
    explicit Status(IMaster *master) : s(master->getStatus()), w(s) {}
    ~Status() { s->dispose(); }
};

// Scaled integers (negative scale) map to Double. BLOB sub-type 1 maps to QString and other BLOBs
// to QByteArray; unknown types map to QString. This gives both the header field types and the
// typed nulls.
QMetaType tipoQt(unsigned tipo, int escala, unsigned subtipo)
{
    switch (tipo) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType(QMetaType::QString);
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType(escala < 0 ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(escala < 0 ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType(QMetaType::Double);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_BLOB:
        return QMetaType(subtipo == 1 ? QMetaType::QString : QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A null string, byte array or date is NULL, as Qt's own drivers bind it: a screen's empty
// optional field must not reach a numeric column as ''.
bool valorNulo(const QVariant &v)
{
    // QString() is NULL but "" is not; an invalid QVariant is always NULL.
    if (v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    default:
        return false;
    }
}

// Divides by ten once per step of negative scale: 12345 with scale -2 gives 123.45. Zero or
// positive scale returns the value unchanged.
double escalar(qint64 valor, int escala)
{
    double d = static_cast<double>(valor);
    for (int i = 0; i < -escala; ++i)
        d /= 10.0;
    return d;
}

} // namespace

struct ConexaoFirebird::Estado
{
    // Members start in declaration order, so master exists before util and the dispatcher are
    // taken from it.
    IMaster *master = fb_get_master_interface();
    IUtil *util = master->getUtilInterface();
    IProvider *provedor = master->getDispatcher();
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr; // the explicit transaction, if one is active
    // Keys are exact SQL texts. Statements are prepared on the attachment and reused across
    // transactions; the cache owns them until esvaziarCache or abandonar.
    std::map<QString, IStatement *> cache;
    // The attachment broke: the next operation attaches again with what abrir() was given.
    bool perdida = false;
    // ... while an explicit transaction was open: its work is gone, and nothing more runs
    // until its owner ends it (desfazerTransacao), so no half of it is written afterwards.
    bool transacaoPerdida = false;
    // Kept by abrir so anexar can attach again after a loss.
    QString banco, usuario, senha;

    // Only the provider is released here; ConexaoFirebird's destructor has already called fechar,
    // which detaches.
    ~Estado() { provedor->release(); }

    bool anexar(QString *erro, std::vector<long> *codigos = nullptr);
    void reconectarSePerdida();

    // Runs a call on the attachment; when it finds the attachment broken, lets it go so the
    // next operation attaches again, and passes the one error on.
    template <typename F> auto vigiar(F &&chamada)
    {
        try {
            return chamada();
        } catch (const ErroDados &e) {
            if (e.conexaoPerdida())
                abandonar();
            throw;
        }
    }

    // Read-committed, record-version, and waiting at most esperaBloqueio() seconds on a lock. Each
    // reserved table adds a protected write reservation under its Latin-1 name.
    std::vector<unsigned char> parametrosTransacao(const QStringList &reservadas)
    {
        std::vector<unsigned char> tpb;
        Status st(master);
        IXpbBuilder *b = util->getXpbBuilder(&st.w, IXpbBuilder::TPB, nullptr, 0);
        b->insertTag(&st.w, isc_tpb_write);
        b->insertTag(&st.w, isc_tpb_read_committed);
        b->insertTag(&st.w, isc_tpb_rec_version);
        b->insertTag(&st.w, isc_tpb_wait);
        b->insertInt(&st.w, isc_tpb_lock_timeout, esperaBloqueio());
        for (const QString &tabela : reservadas) {
            const QByteArray nome = tabela.toLatin1();
            b->insertString(&st.w, isc_tpb_lock_write, nome.constData());
            b->insertTag(&st.w, isc_tpb_protected);
        }
        const unsigned char *p = b->getBuffer(&st.w);
        // The bytes are copied out because the buffer belongs to the builder, which is disposed on
        // the next line.
        tpb.assign(p, p + b->getBufferLength(&st.w));
        b->dispose();
        return tpb;
    }

    // Failures in building the parameters or starting the transaction both come out as ErroDados.
    ITransaction *iniciar(const QStringList &reservadas)
    {
        Status st(master);
        try {
            const std::vector<unsigned char> tpb = parametrosTransacao(reservadas);
            return att->startTransaction(&st.w, static_cast<unsigned>(tpb.size()), tpb.data());
        } catch (const FbException &e) {
            throw erroDe(util, e.getStatus());
        }
    }

    // Drops every handle of a broken attachment without asking the server.
    void abandonar()
    {
        // release() frees only local handles and sends nothing to the server. transacaoPerdida is
        // set only when an explicit transaction was open.
        for (auto &[texto, stmt] : cache)
            stmt->release();
        cache.clear();
        if (tra) {
            tra->release();
            tra = nullptr;
            transacaoPerdida = true;
        }
        if (att) {
            att->release();
            att = nullptr;
        }
        perdida = true;
    }

    void esvaziarCache()
    {
        Status st(master);
        for (auto &[texto, stmt] : cache) {
            try {
                // When the server refuses the free, for example on a dead attachment, the local
                // handle is still released, so the cache always ends empty.
                stmt->free(&st.w);
            } catch (const FbException &) {
                stmt->release();
            }
        }
        cache.clear();
    }

    IStatement *preparar(ThrowStatusWrapper *st, ITransaction *t, const QString &texto)
    {
        // A hit returns the cached statement whatever transaction t is.
        const auto it = cache.find(texto);
        if (it != cache.end())
            return it->second;
        const QByteArray sql = texto.toUtf8();
        IStatement *stmt = att->prepare(st, t, static_cast<unsigned>(sql.size()), sql.constData(),
                                        SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        // The new statement is prepared before the eviction, so it survives. A failed prepare
        // throws before the cache is touched.
        if (cache.size() >= LimiteCache)
            esvaziarCache();
        cache.emplace(texto, stmt);
        return stmt;
    }

    // Types come from each QVariant's runtime type, not from the statement's parameters; the
    // server converts. Bool goes as SQL_LONG. Anything else, an invalid QVariant included, goes as
    // UTF-8 VARYING text held in textos, which must outlive preencherEntrada.
    IMessageMetadata *metadadosEntrada(ThrowStatusWrapper *st, const std::vector<QVariant> &valores,
                                       std::vector<QByteArray> &textos)
    {
        IMetadataBuilder *b = master->getMetadataBuilder(st, static_cast<unsigned>(valores.size()));
        textos.assign(valores.size(), QByteArray());
        for (unsigned i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores[i];
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Bool:
                b->setType(st, i, SQL_LONG);
                b->setLength(st, i, sizeof(ISC_LONG));
                break;
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
                b->setType(st, i, SQL_INT64);
                b->setLength(st, i, sizeof(ISC_INT64));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b->setType(st, i, SQL_DOUBLE);
                b->setLength(st, i, sizeof(double));
                break;
            case QMetaType::QDate:
                b->setType(st, i, SQL_TYPE_DATE);
                b->setLength(st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                b->setType(st, i, SQL_TYPE_TIME);
                b->setLength(st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                b->setType(st, i, SQL_TIMESTAMP);
                b->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            default:
                textos[i] = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                       : v.toString().toUtf8();
                b->setType(st, i, SQL_VARYING);
                b->setCharSet(st, i, CharsetUtf8);
                // An empty string still gets a one-byte field; its real length of 0 is written by
                // preencherEntrada.
                b->setLength(st, i, static_cast<unsigned>(qMax<qsizetype>(1, textos[i].size())));
                break;
            }
        }
        IMessageMetadata *m = b->getMetadata(st);
        b->release();
        return m;
    }

    void preencherEntrada(ThrowStatusWrapper *st, IMessageMetadata *m,
                          const std::vector<QVariant> &valores,
                          const std::vector<QByteArray> &textos, std::vector<unsigned char> &buffer)
    {
        // The buffer is zeroed to the message length. For a NULL value only the indicator (-1) is
        // written and the data stays zero.
        buffer.assign(m->getMessageLength(st), 0);
        for (unsigned i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores[i];
            unsigned char *campo = buffer.data() + m->getOffset(st, i);
            short nulo = valorNulo(v) ? -1 : 0;
            std::memcpy(buffer.data() + m->getNullOffset(st, i), &nulo, sizeof nulo);
            if (nulo)
                continue;
            // Clearing the low bit drops the nullable flag from the type code.
            switch (m->getType(st, i) & ~1u) {
            case SQL_LONG: {
                const ISC_LONG n = v.toInt();
                std::memcpy(campo, &n, sizeof n);
                break;
            }
            case SQL_INT64: {
                const ISC_INT64 n = v.toLongLong();
                std::memcpy(campo, &n, sizeof n);
                break;
            }
            case SQL_DOUBLE: {
                const double d = v.toDouble();
                std::memcpy(campo, &d, sizeof d);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE n = util->encodeDate(d.year(), d.month(), d.day());
                std::memcpy(campo, &n, sizeof n);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                const ISC_TIME n =
                    util->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
                std::memcpy(campo, &n, sizeof n);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP n;
                n.timestamp_date =
                    util->encodeDate(dt.date().year(), dt.date().month(), dt.date().day());
                n.timestamp_time = util->encodeTime(dt.time().hour(), dt.time().minute(),
                                                    dt.time().second(), dt.time().msec() * 10);
                std::memcpy(campo, &n, sizeof n);
                break;
            }
            default: {
                const QByteArray &t = textos[i];
                // VARYING layout: a two-byte length followed by the bytes.
                const ISC_USHORT n = static_cast<ISC_USHORT>(t.size());
                std::memcpy(campo, &n, sizeof n);
                std::memcpy(campo + sizeof n, t.constData(), static_cast<size_t>(t.size()));
                break;
            }
            }
        }
    }

    QByteArray lerBlob(ThrowStatusWrapper *st, ITransaction *t, const ISC_QUAD &id)
    {
        // Copied because openBlob takes a non-const id.
        ISC_QUAD copia = id;
        IBlob *blob = att->openBlob(st, t, &copia, 0, nullptr);
        QByteArray dados;
        char pedaco[16384];
        for (;;) {
            unsigned lidos = 0;
            const int r = blob->getSegment(st, sizeof pedaco, pedaco, &lidos);
            // RESULT_SEGMENT means the 16 KiB chunk filled before the segment ended; both results
            // append and keep reading, and any other result ends the loop.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                dados.append(pedaco, static_cast<qsizetype>(lidos));
            else
                break;
        }
        blob->close(st);
        return dados;
    }

    QSqlRecord cabecalho(ThrowStatusWrapper *st, IMessageMetadata *m)
    {
        QSqlRecord r;
        // Field names are the column aliases, so "SELECT X AS Y" gives a field named Y.
        for (unsigned i = 0; i < m->getCount(st); ++i) {
            r.append(
                QSqlField(QString::fromUtf8(m->getAlias(st, i)),
                          tipoQt(m->getType(st, i), m->getScale(st, i), m->getSubType(st, i))));
        }
        return r;
    }

    QSqlRecord linha(ThrowStatusWrapper *st, ITransaction *t, IMessageMetadata *m,
                     const unsigned char *buffer, const QSqlRecord &modelo)
    {
        // Each row starts as a copy of the header, so every record has the same names and types;
        // NULL columns get a typed null.
        QSqlRecord r = modelo;
        for (unsigned i = 0; i < m->getCount(st); ++i) {
            const unsigned tipo = m->getType(st, i);
            const unsigned char *campo = buffer + m->getOffset(st, i);
            short nulo = 0;
            std::memcpy(&nulo, buffer + m->getNullOffset(st, i), sizeof nulo);
            const int escala = m->getScale(st, i);
            if (nulo) {
                r.setValue(static_cast<int>(i),
                           QVariant(tipoQt(tipo, escala, m->getSubType(st, i))));
                continue;
            }
            QVariant v;
            switch (tipo) {
            case SQL_VARYING: {
                ISC_USHORT n = 0;
                std::memcpy(&n, campo, sizeof n);
                v = QString::fromUtf8(reinterpret_cast<const char *>(campo) + sizeof n, n);
                break;
            }
            case SQL_TEXT: {
                const unsigned bytes = m->getLength(st, i);
                QString s = QString::fromUtf8(reinterpret_cast<const char *>(campo), bytes);
                // A UTF8 CHAR(3) takes 12 bytes. "ab" arrives as "ab" plus 10 pad spaces and is
                // cut to 3 characters, "ab ".
                const unsigned porCaractere = m->getCharSet(st, i) == CharsetUtf8 ? 4 : 1;
                // CHAR(n) is padded to its bytes; keep n characters as the column has them.
                if (s.size() > static_cast<qsizetype>(bytes / porCaractere))
                    s.truncate(static_cast<qsizetype>(bytes / porCaractere));
                v = s;
                break;
            }
            case SQL_SHORT: {
                ISC_SHORT n = 0;
                std::memcpy(&n, campo, sizeof n);
                v = escala < 0 ? QVariant(escalar(n, escala)) : QVariant(int(n));
                break;
            }
            case SQL_LONG: {
                ISC_LONG n = 0;
                std::memcpy(&n, campo, sizeof n);
                v = escala < 0 ? QVariant(escalar(n, escala)) : QVariant(int(n));
                break;
            }
            case SQL_INT64: {
                ISC_INT64 n = 0;
                std::memcpy(&n, campo, sizeof n);
                v = escala < 0 ? QVariant(escalar(n, escala)) : QVariant(qlonglong(n));
                break;
            }
            case SQL_FLOAT: {
                float f = 0;
                std::memcpy(&f, campo, sizeof f);
                v = double(f);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double d = 0;
                std::memcpy(&d, campo, sizeof d);
                v = d;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE n = 0;
                std::memcpy(&n, campo, sizeof n);
                unsigned a = 0, me = 0, d = 0;
                util->decodeDate(n, &a, &me, &d);
                v = QDate(int(a), int(me), int(d));
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME n = 0;
                std::memcpy(&n, campo, sizeof n);
                unsigned h = 0, mi = 0, s = 0, f = 0;
                util->decodeTime(n, &h, &mi, &s, &f);
                // Ten-thousandths back to milliseconds: 2500 gives 250.
                v = QTime(int(h), int(mi), int(s), int(f / 10));
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP n;
                std::memcpy(&n, campo, sizeof n);
                unsigned a = 0, me = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
                util->decodeDate(n.timestamp_date, &a, &me, &d);
                util->decodeTime(n.timestamp_time, &h, &mi, &s, &f);
                v = QDateTime(QDate(int(a), int(me), int(d)),
                              QTime(int(h), int(mi), int(s), int(f / 10)));
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, campo, sizeof id);
                const QByteArray dados = lerBlob(st, t, id);
                v = m->getSubType(st, i) == 1 ? QVariant(QString::fromUtf8(dados))
                                              : QVariant(dados);
                break;
            }
            case SQL_BOOLEAN:
                // Any non-zero first byte is true.
                v = bool(*campo);
                break;
            // Types not listed leave an invalid QVariant in the field.
            default:
                break;
            }
            r.setValue(static_cast<int>(i), v);
        }
        return r;
    }

    // The server reports a wait that ran out like a conflict; the time it took tells them apart.
    ResultadoComando rodar(ITransaction *t, const QString &texto,
                           const std::vector<QVariant> &valores)
    {
        QElapsedTimer relogio;
        relogio.start();
        try {
            return rodarComando(t, texto, valores);
        } catch (const ErroDados &e) {
            // A 250 ms margin applies: with the default 5-second wait, a repeatable error after at
            // least 4750 ms is reported as a lock wait that ran out.
            if (e.repetivel() && relogio.elapsed() >= esperaBloqueio() * 1000 - 250)
                throw erroBloqueio();
            throw;
        }
    }

    ResultadoComando rodarComando(ITransaction *t, const QString &texto,
                                  const std::vector<QVariant> &valores)
    {
        Status st(master);
        ResultadoComando resultado;
        try {
            // The statement belongs to the cache and is never released here; only the two metadata
            // objects are.
            IStatement *stmt = preparar(&st.w, t, texto);
            const unsigned tipo = stmt->getType(&st.w);
            std::vector<QByteArray> textos;
            IMessageMetadata *entrada = metadadosEntrada(&st.w, valores, textos);
            std::vector<unsigned char> bufferEntrada;
            preencherEntrada(&st.w, entrada, valores, textos, bufferEntrada);
            IMessageMetadata *saida = stmt->getOutputMetadata(&st.w);
            const unsigned colunas = saida->getCount(&st.w);
            std::vector<unsigned char> bufferSaida(saida->getMessageLength(&st.w));
            try {
                // SELECTs fetch every row into memory before returning.
                if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
                    resultado.Leitura = true;
                    resultado.Cabecalho = cabecalho(&st.w, saida);
                    IResultSet *rs =
                        stmt->openCursor(&st.w, t, entrada, bufferEntrada.data(), saida, 0);
                    try {
                        while (rs->fetchNext(&st.w, bufferSaida.data()) == IStatus::RESULT_OK)
                            resultado.Linhas.push_back(
                                linha(&st.w, t, saida, bufferSaida.data(), resultado.Cabecalho));
                        // The cursor is closed on success and only released when an error leaves
                        // the loop.
                        rs->close(&st.w);
                    } catch (...) {
                        rs->release();
                        throw;
                    }
                } else {
                    // Other statements get an output message only when they return columns, as
                    // with RETURNING; that gives exactly one row.
                    stmt->execute(&st.w, t, entrada, bufferEntrada.data(),
                                  colunas ? saida : nullptr,
                                  colunas ? bufferSaida.data() : nullptr);
                    if (colunas) {
                        resultado.Leitura = true;
                        resultado.Cabecalho = cabecalho(&st.w, saida);
                        resultado.Linhas.push_back(
                            linha(&st.w, t, saida, bufferSaida.data(), resultado.Cabecalho));
                    }
                    // Afetadas is set only for INSERT, UPDATE and DELETE; other statements keep
                    // its default.
                    if (tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_update ||
                        tipo == isc_info_sql_stmt_delete)
                        resultado.Afetadas = static_cast<int>(stmt->getAffectedRecords(&st.w));
                }
            } catch (...) {
                entrada->release();
                saida->release();
                throw;
            }
            entrada->release();
            saida->release();
            // A change of the schema makes every prepared statement stale.
            if (tipo == isc_info_sql_stmt_ddl)
                esvaziarCache();
        } catch (const FbException &e) {
            // Every engine failure in this method, the metadata work included, leaves as
            // ErroDados.
            throw erroDe(util, e.getStatus());
        }
        return resultado;
    }
};

namespace {

std::atomic<int> &espera()
{
    // Process-wide and atomic; read each time a transaction starts, so a change applies only to
    // transactions started afterwards.
    static std::atomic<int> segundos{5};
    return segundos;
}

std::map<QString, ConexaoFirebird *> &registro()
{
    // Holds pointers it does not own, with no locking of its own.
    static std::map<QString, ConexaoFirebird *> r;
    return r;
}

} // namespace

int ConexaoFirebird::esperaBloqueio()
{
    return espera();
}

void ConexaoFirebird::definirEsperaBloqueio(int segundos)
{
    // Applies to transactions started after the call; a running one keeps the wait it began with.
    espera() = segundos;
}

ConexaoFirebird::ConexaoFirebird() : F(std::make_unique<Estado>()) {}

ConexaoFirebird::~ConexaoFirebird()
{
    // Rolls back any open transaction and detaches before Estado is destroyed.
    fechar();
}

bool ConexaoFirebird::abrir(const QString &banco, const QString &usuario, const QString &senha)
{
    // Any current attachment is closed first. The credentials are stored even when attaching
    // fails, and the failure's text and codes stay in FUltimoErro and FUltimosCodigos.
    fechar();
    FUltimoErro.clear();
    FUltimosCodigos.clear();
    F->banco = banco;
    F->usuario = usuario;
    F->senha = senha;
    return F->anexar(&FUltimoErro, &FUltimosCodigos);
}

bool ConexaoFirebird::Estado::anexar(QString *erro, std::vector<long> *codigos)
{
    Status st(master);
    try {
        IXpbBuilder *dpb = util->getXpbBuilder(&st.w, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st.w, isc_dpb_user_name, usuario.toUtf8().constData());
        // An empty password is left out of the parameters altogether.
        if (!senha.isEmpty())
            dpb->insertString(&st.w, isc_dpb_password, senha.toUtf8().constData());
        // UTF8 is the connection's character set, matching the UTF-8 used for text in and out. The
        // database name goes in the local 8-bit encoding.
        dpb->insertString(&st.w, isc_dpb_lc_ctype, "UTF8");
        const QByteArray nome = banco.toLocal8Bit();
        try {
            att = provedor->attachDatabase(&st.w, nome.constData(), dpb->getBufferLength(&st.w),
                                           dpb->getBuffer(&st.w));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    } catch (const FbException &e) {
        if (erro)
            *erro = textoDoStatus(util, e.getStatus());
        if (codigos)
            *codigos = codigosDoStatus(e.getStatus());
        // On failure att stays null and false is returned; the error outputs are optional.
        att = nullptr;
        return false;
    }
    return true;
}

void ConexaoFirebird::fechar()
{
    // The loss flags are cleared even when nothing is attached, so fechar also ends a lost state.
    F->perdida = false;
    F->transacaoPerdida = false;
    if (!F->att)
        return;
    Status st(F->master);
    // An open transaction is rolled back, and the cache freed, before the detach. Any call that
    // fails only releases its local handle.
    if (F->tra) {
        try {
            F->tra->rollback(&st.w);
        } catch (const FbException &) {
            F->tra->release();
        }
        F->tra = nullptr;
    }
    F->esvaziarCache();
    try {
        F->att->detach(&st.w);
    } catch (const FbException &) {
        F->att->release();
    }
    F->att = nullptr;
}

bool ConexaoFirebird::aberta() const
{
    // A broken attachment is still this connection: the next operation attaches again.
    return F->att != nullptr || F->perdida;
}

bool ConexaoFirebird::emTransacao() const
{
    // A lost transaction still counts, so its owner knows to call desfazerTransacao.
    return F->tra != nullptr || F->transacaoPerdida;
}

void ConexaoFirebird::Estado::reconectarSePerdida()
{
    if (transacaoPerdida)
        throw erroPerda();
    if (!perdida)
        return;
    // The reattach records no error text. perdida stays set on failure, so each later call tries
    // again.
    if (!anexar(nullptr))
        throw erroPerda();
    perdida = false;
}

namespace {
// Tables the next transaction started on this thread reserves (ReservaTabelas.h).
thread_local QStringList reservasDaProxima;
} // namespace

void ReservarNaProximaTransacao(const QStringList &tabelas)
{
    // Replaces any earlier list; only the next iniciarTransacao on this same thread consumes it.
    reservasDaProxima = tabelas;
}

void ConexaoFirebird::iniciarTransacao()
{
    // Taken out before any check, so even a start that fails clears the reservations and they
    // never reach a later transaction.
    const QStringList reservadas = std::exchange(reservasDaProxima, QStringList());
    // Only one explicit transaction at a time, a lost one included.
    if (F->tra || F->transacaoPerdida)
        throw ErroDados(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    F->reconectarSePerdida();
    if (!F->att)
        throw ErroDados(QStringLiteral("O banco de dados não está aberto."));
    // On a lost connection vigiar abandons the attachment and rethrows.
    F->vigiar([&] { F->tra = F->iniciar(reservadas); });
}

void ConexaoFirebird::confirmarTransacao()
{
    if (F->transacaoPerdida)
        throw erroPerda();
    // With no transaction nothing is committed and no error is raised.
    if (!F->tra)
        return;
    Status st(F->master);
    F->vigiar([&] {
        try {
            F->tra->commit(&st.w);
            // tra is cleared only after a successful commit; after a failure it stays open for
            // desfazerTransacao.
            F->tra = nullptr;
        } catch (const FbException &e) {
            throw erroDe(F->util, e.getStatus());
        }
    });
}

void ConexaoFirebird::desfazerTransacao()
{
    // The server dropped a broken attachment's transaction itself.
    F->transacaoPerdida = false;
    if (!F->tra)
        return;
    ITransaction *t = F->tra;
    // tra is cleared before the rollback, so no path leaves a handle that was already released.
    F->tra = nullptr;
    Status st(F->master);
    try {
        t->rollback(&st.w);
    } catch (const FbException &e) {
        t->release();
        const ErroDados erro = erroDe(F->util, e.getStatus());
        // A lost connection is not an error here. The rest is abandoned, and perdida makes the
        // next operation attach again.
        if (erro.conexaoPerdida()) {
            // Gone with the attachment: nothing is left to undo.
            F->abandonar();
            F->transacaoPerdida = false;
            return;
        }
        // Other rollback failures reach the caller, with the transaction already gone.
        throw erro;
    }
}

ResultadoComando ConexaoFirebird::executar(const QString &texto,
                                           const std::vector<QVariant> &parametros)
{
    // Fails at once after a lost explicit transaction; otherwise reattaches if needed.
    F->reconectarSePerdida();
    if (!F->att)
        throw ErroDados(QStringLiteral("O banco de dados não está aberto."));
    return F->vigiar([&] { return executarAnexado(texto, parametros); });
}

ResultadoComando ConexaoFirebird::executarAnexado(const QString &texto,
                                                  const std::vector<QVariant> &parametros)
{
    for (int tentativa = 0;; ++tentativa) {
        // Inside an explicit transaction the statement runs once; any retry is the caller's
        // choice.
        if (F->tra)
            return F->rodar(F->tra, texto, parametros);
        // Auto-commit: the statement's own transaction. A conflict means another workstation
        // committed the same row while this one waited; running it again sees that commit.
        ITransaction *t = F->iniciar({});
        try {
            ResultadoComando r = F->rodar(t, texto, parametros);
            Status st(F->master);
            try {
                t->commit(&st.w);
            } catch (const FbException &e) {
                // A failed commit is caught below too, so the transaction is rolled back or
                // released before any retry.
                throw erroDe(F->util, e.getStatus());
            }
            return r;
        } catch (const ErroDados &e) {
            Status st(F->master);
            try {
                t->rollback(&st.w);
            } catch (const FbException &) {
                t->release();
            }
            // Three runs at most. A connection loss is rethrown here, and vigiar then abandons the
            // attachment.
            if (!e.repetivel() || tentativa + 1 >= TentativasAutomaticas)
                throw;
        }
    }
}

void ConexaoFirebird::registrar(const QString &nome, ConexaoFirebird *conexao)
{
    // Replaces any connection already under that name; the registry never deletes what it holds.
    registro()[nome] = conexao;
}

void ConexaoFirebird::remover(const QString &nome)
{
    registro().erase(nome);
}

ConexaoFirebird *ConexaoFirebird::porNome(const QString &nome)
{
    const auto it = registro().find(nome);
    return it == registro().end() ? nullptr : it->second;
}

// Turns each :name into "?" in the order the names appear, leaving text inside single or double
// quotes as it is. "A = :id AND B = ':x'" gives "A = ? AND B = ':x'". A colon followed by a digit,
// a space or the end of the text is kept.
QString TextoPosicional(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    QChar aspas;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!aspas.isNull()) {
            // Only the same kind of quote closes the quoted text; a doubled '' closes and reopens
            // it, giving the same output.
            if (c == aspas)
                aspas = QChar();
            saida += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            saida += c;
        } else if (c == QLatin1Char(':') && i + 1 < texto.size() &&
                   (texto.at(i + 1).isLetter() || texto.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < texto.size() &&
                   (texto.at(j).isLetterOrNumber() || texto.at(j) == QLatin1Char('_')))
                ++j;
            saida += QLatin1Char('?');
            // Points at the name's last character, since the loop's ++i moves past it.
            i = j - 1;
        } else {
            saida += c;
        }
    }
    return saida;
}

} // namespace data
