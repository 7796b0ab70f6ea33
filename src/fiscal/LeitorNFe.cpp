/*
 * Turns an NF-e XML document into an NFe value through a single streaming pass. The Leitor class
 * keeps the stack of open element names and the text gathered since the last start tag. Each start
 * tag may open the invoice or a new item, and each end tag hands its path, relative to NFe or
 * protNFe, together with the trimmed text to guardar, which routes it into the invoice, the
 * emitter, the recipient, the item, the total or the protocol. After the last token the whole
 * invoice is checked for required parts. Every rejection is thrown as ErroLeituraNFe, and the
 * public LerNFe overloads only supply the device.
 */
#include "fiscal/LeitorNFe.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <functional>
#include <map>

namespace fiscal {

namespace {

const QString EspacoNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Any non-empty run of digits counts, whatever its length; "SEM GTIN" in any case and text with
// other characters do not.
bool ehGtin(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Used once per document: ler drives the reader to the end and the members hold the partial
// invoice meanwhile.
class Leitor
{
public:
    explicit Leitor(QIODevice &d) : FXml(&d) {}

    NFe ler()
    {
        bool raizVista = false;
        // Character tokens are appended because the stream reader may split one element's text
        // into several pieces.
        while (!FXml.atEnd()) {
            const auto tipo = FXml.readNext();
            if (tipo == QXmlStreamReader::StartElement) {
                if (!raizVista) {
                    raizVista = true;
                    conferirRaiz();
                }
                entrar();
            } else if (tipo == QXmlStreamReader::Characters) {
                FTexto += FXml.text();
            } else if (tipo == QXmlStreamReader::EndElement) {
                sair();
            }
        }
        // recusar never returns, so an empty or non-XML input gets only the first message, and any
        // other parse error gets the one with the line and column.
        if (FXml.hasError()) {
            if (!raizVista && FXml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                recusar(QStringLiteral("O arquivo está vazio ou não é um XML."));
            recusar(QStringLiteral("O arquivo está danificado ou não é um XML válido (linha %1, "
                                   "coluna %2).")
                        .arg(FXml.lineNumber())
                        .arg(FXml.columnNumber()));
        }
        conferirCompleta();
        return FNota;
    }

private:
    [[noreturn]] static void recusar(const QString &mensagem) { throw ErroLeituraNFe(mensagem); }

    // Runs only on the first start tag. The namespace is checked here alone; below it, elements
    // are matched by their local names.
    void conferirRaiz()
    {
        const QString nome = FXml.name().toString();
        if ((nome != QLatin1String("nfeProc") && nome != QLatin1String("NFe")) ||
            FXml.namespaceUri() != EspacoNFe)
            recusar(QStringLiteral("O arquivo não é uma NF-e: o XML começa por <%1> em vez de "
                                   "<nfeProc> ou <NFe> do leiaute nacional.")
                        .arg(nome));
    }

    // The path of the current element from NFe or protNFe down ("NFe/infNFe/ide/nNF"), the
    // nfeProc wrapper left out so a processed and a bare invoice read alike.
    QString caminho() const
    {
        QStringList p = FPilha;
        if (!p.isEmpty() && p.front() == QLatin1String("nfeProc"))
            p.removeFirst();
        return p.join(QLatin1Char('/'));
    }

    void entrar()
    {
        // The text is cleared on every start tag, so only the text after a leaf's last child
        // reaches guardar; a parent like prod sees just the whitespace between its children, which
        // trims to empty.
        FPilha << FXml.name().toString();
        FTexto.clear();
        const QString c = caminho();
        if (c == QLatin1String("NFe/infNFe")) {
            // The same path seen a second time means two invoices in one file, which is refused
            // rather than merged.
            if (FInfNFe)
                recusar(QStringLiteral("O arquivo traz mais de uma NF-e."));
            FInfNFe = true;
            FNota.Versao = FXml.attributes().value(QLatin1String("versao")).toString();
            const QString id = FXml.attributes().value(QLatin1String("Id")).toString();
            // An Id such as "NFe" followed by the 44 digits keeps only the digits; an Id without
            // that prefix is kept whole for ConferirNFe to judge.
            FNota.Chave = id.startsWith(QLatin1String("NFe")) ? id.mid(3) : id;
        } else if (c == QLatin1String("NFe/infNFe/det")) {
            ItemNFe item;
            item.Numero = FXml.attributes().value(QLatin1String("nItem")).toInt();
            // Every item field that follows goes into Itens.back(), so this push must come before
            // the children are read. Clearing FPresentes makes the required-field check apply to
            // this item alone.
            FNota.Itens.push_back(item);
            FPresentes.clear();
        }
    }

    void sair()
    {
        const QString c = caminho();
        const QString texto = FTexto.trimmed();
        FTexto.clear();
        // The path is built before the element is popped, so it still ends with the closing
        // element's own name.
        guardar(c, texto);
        FPilha.removeLast();
    }

    Decimal decimal(const QString &campo, const QString &texto, int item) const
    {
        const std::optional<Decimal> d = Decimal::ler(texto);
        // Negative values are refused along with malformed ones. The field name and the item
        // number go into the message, and an item number of 0, used for vNF, leaves the item part
        // out.
        if (!d || d->negativo()) {
            const QString onde = item > 0 ? QStringLiteral(" do item %1").arg(item) : QString();
            recusar(QStringLiteral("O valor \"%1\" de %2%3 não é um número decimal do leiaute.")
                        .arg(texto, campo, onde));
        }
        return *d;
    }

    void guardar(const QString &c, const QString &t)
    {
        static const QString ide = QStringLiteral("NFe/infNFe/ide/");
        static const QString emitente = QStringLiteral("NFe/infNFe/emit/");
        static const QString dest = QStringLiteral("NFe/infNFe/dest/");
        static const QString det = QStringLiteral("NFe/infNFe/det/");
        static const QString prot = QStringLiteral("protNFe/infProt/");
        if (c.startsWith(det)) {
            guardarItem(c.mid(det.size()), t);
        } else if (c.startsWith(ide)) {
            const QString campo = c.mid(ide.size());
            if (campo == QLatin1String("nNF"))
                FNota.Numero = t;
            else if (campo == QLatin1String("serie"))
                FNota.Serie = t;
            else if (campo == QLatin1String("mod"))
                FNota.Modelo = t;
            else if (campo == QLatin1String("dhEmi"))
                FNota.Emissao = QDateTime::fromString(t, Qt::ISODate);
        } else if (c.startsWith(emitente)) {
            static const std::map<QString, QString EmitenteNFe::*> campos = {
                {QStringLiteral("CNPJ"), &EmitenteNFe::Cnpj},
                {QStringLiteral("CPF"), &EmitenteNFe::Cpf},
                {QStringLiteral("xNome"), &EmitenteNFe::Nome},
                {QStringLiteral("xFant"), &EmitenteNFe::Fantasia},
                {QStringLiteral("IE"), &EmitenteNFe::IE}};
            static const std::map<QString, QString EnderecoNFe::*> endereco = {
                {QStringLiteral("enderEmit/xLgr"), &EnderecoNFe::Logradouro},
                {QStringLiteral("enderEmit/nro"), &EnderecoNFe::Numero},
                {QStringLiteral("enderEmit/xBairro"), &EnderecoNFe::Bairro},
                {QStringLiteral("enderEmit/xMun"), &EnderecoNFe::Municipio},
                {QStringLiteral("enderEmit/UF"), &EnderecoNFe::UF},
                {QStringLiteral("enderEmit/CEP"), &EnderecoNFe::CEP},
                {QStringLiteral("enderEmit/fone"), &EnderecoNFe::Fone}};
            const QString campo = c.mid(emitente.size());
            // The member-pointer maps send each tag to its field; tags of emit that are in neither
            // map are ignored.
            if (const auto i = campos.find(campo); i != campos.end())
                FNota.Emitente.*(i->second) = t;
            else if (const auto e = endereco.find(campo); e != endereco.end())
                FNota.Emitente.Endereco.*(e->second) = t;
        } else if (c.startsWith(dest)) {
            const QString campo = c.mid(dest.size());
            if (campo == QLatin1String("CNPJ"))
                FNota.DestinatarioCnpj = t;
            else if (campo == QLatin1String("CPF"))
                FNota.DestinatarioCpf = t;
            else if (campo == QLatin1String("xNome"))
                FNota.DestinatarioNome = t;
            else if (campo == QLatin1String("idEstrangeiro"))
                FNota.DestinatarioCnpj.clear();
        } else if (c == QLatin1String("NFe/infNFe/total/ICMSTot/vNF")) {
            FNota.ValorNota = decimal(QStringLiteral("vNF"), t, 0);
            // The flag is set only after the value has parsed, so a malformed vNF throws instead
            // of counting as present.
            FValorNotaVisto = true;
        } else if (c.startsWith(prot)) {
            // Any element closing inside infProt marks the protocol as present, even one not
            // stored below.
            FNota.TemProtocolo = true;
            const QString campo = c.mid(prot.size());
            if (campo == QLatin1String("chNFe"))
                FNota.ChaveProtocolo = t;
            else if (campo == QLatin1String("cStat"))
                FNota.Status = t.toInt();
            else if (campo == QLatin1String("xMotivo"))
                FNota.Motivo = t;
            else if (campo == QLatin1String("nProt"))
                FNota.Protocolo = t;
        }
    }

    void guardarItem(const QString &campo, const QString &t)
    {
        ItemNFe &i = FNota.Itens.back();
        static const std::map<QString, QString ItemNFe::*> textos = {
            {QStringLiteral("prod/cProd"), &ItemNFe::CodigoFornecedor},
            {QStringLiteral("prod/cEAN"), &ItemNFe::Gtin},
            {QStringLiteral("prod/xProd"), &ItemNFe::Descricao},
            {QStringLiteral("prod/NCM"), &ItemNFe::Ncm},
            {QStringLiteral("prod/CFOP"), &ItemNFe::Cfop},
            {QStringLiteral("prod/uCom"), &ItemNFe::Unidade},
            {QStringLiteral("prod/cEANTrib"), &ItemNFe::GtinTributavel},
            {QStringLiteral("prod/uTrib"), &ItemNFe::UnidadeTributavel}};
        static const std::map<QString, Decimal ItemNFe::*> valores = {
            {QStringLiteral("prod/qCom"), &ItemNFe::Quantidade},
            {QStringLiteral("prod/vUnCom"), &ItemNFe::ValorUnitario},
            {QStringLiteral("prod/vProd"), &ItemNFe::ValorProdutos},
            {QStringLiteral("prod/qTrib"), &ItemNFe::QuantidadeTributavel},
            {QStringLiteral("prod/vDesc"), &ItemNFe::Desconto},
            {QStringLiteral("prod/vFrete"), &ItemNFe::Frete},
            {QStringLiteral("prod/vSeg"), &ItemNFe::Seguro},
            {QStringLiteral("prod/vOutro"), &ItemNFe::Outras},
            {QStringLiteral("imposto/IPI/IPITrib/vIPI"), &ItemNFe::Ipi}};
        if (const auto x = textos.find(campo); x != textos.end()) {
            i.*(x->second) = t;
            FPresentes.insert(campo);
            return;
        }
        if (const auto x = valores.find(campo); x != valores.end()) {
            // Messages name the field by its last segment, so "prod/qCom" is reported as "qCom".
            i.*(x->second) = decimal(campo.section(QLatin1Char('/'), -1), t, i.Numero);
            FPresentes.insert(campo);
            return;
        }
        // ICMS00, ICMS10, ICMSSN202, ...: the group is named after the tax situation.
        const QStringList partes = campo.split(QLatin1Char('/'));
        // The tax-situation group varies, so the path is matched by shape: four segments, ICMS
        // second and vICMSST last. For example, "imposto/ICMS/ICMS10/vICMSST" matches.
        if (partes.size() == 4 && partes[0] == QLatin1String("imposto") &&
            partes[1] == QLatin1String("ICMS") && partes[3] == QLatin1String("vICMSST"))
            i.IcmsSt = decimal(QStringLiteral("vICMSST"), t, i.Numero);
        // When prod itself closes, all of its children have been seen, so this is the first point
        // where a missing code, description, quantity or value can be reported. mid(5) strips
        // "prod/" for the message.
        if (campo == QLatin1String("prod")) {
            for (const char *exigido : {"prod/cProd", "prod/xProd", "prod/qCom", "prod/vProd"})
                if (!FPresentes.contains(QString::fromLatin1(exigido)))
                    recusar(QStringLiteral("O item %1 da NF-e não traz %2.")
                                .arg(i.Numero)
                                .arg(QString::fromLatin1(exigido).mid(5)));
        }
    }

    // The checks run in a fixed order and only the first failure is reported.
    void conferirCompleta() const
    {
        if (!FInfNFe)
            recusar(QStringLiteral("O arquivo não é uma NF-e: falta o grupo infNFe."));
        // The version must be exactly "4.00"; a missing attribute is reported as "sem versão".
        if (FNota.Versao != QLatin1String("4.00"))
            recusar(QStringLiteral("A NF-e está no leiaute %1; só o leiaute 4.00 é aceito.")
                        .arg(FNota.Versao.isEmpty() ? QStringLiteral("sem versão") : FNota.Versao));
        if (FNota.Numero.isEmpty())
            recusar(QStringLiteral("A NF-e não traz o número (nNF)."));
        if (FNota.Emitente.documento().isEmpty())
            recusar(QStringLiteral("A NF-e não traz o CNPJ nem o CPF do emitente."));
        if (FNota.Itens.empty())
            recusar(QStringLiteral("A NF-e não traz nenhum item (det)."));
        if (!FValorNotaVisto)
            recusar(QStringLiteral("A NF-e não traz o valor total (vNF)."));
    }

    QXmlStreamReader FXml;
    QStringList FPilha;
    QString FTexto;
    NFe FNota;
    bool FInfNFe = false;
    bool FValorNotaVisto = false;
    QSet<QString> FPresentes;
};

} // namespace

Decimal ItemNFe::custoTotal() const
{
    // Optional charges that the XML leaves out keep their default of zero, so they add nothing.
    // The Decimal operators raise std::overflow_error if a sum exceeds 18 digits.
    return ValorProdutos - Desconto + Frete + Seguro + Outras + Ipi + IcmsSt;
}

QString ItemNFe::gtin() const
{
    // cEANTrib is used only when cEAN is not a GTIN. The code is returned without surrounding
    // blanks.
    if (ehGtin(Gtin))
        return Gtin.trimmed();
    if (ehGtin(GtinTributavel))
        return GtinTributavel.trimmed();
    return QString();
}

NFe LerNFe(QIODevice &dispositivo)
{
    Leitor leitor(dispositivo);
    return leitor.ler();
}

NFe LerNFe(const QByteArray &xml)
{
    // The buffer is opened read-only over the given bytes, and the device overload then does the
    // reading.
    QBuffer b;
    b.setData(xml);
    b.open(QIODevice::ReadOnly);
    return LerNFe(b);
}

NFe LerArquivoNFe(const QString &caminho)
{
    QFile f(caminho);
    // A path that is not a regular file is refused before opening, and both cases share one
    // message naming the path.
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        throw ErroLeituraNFe(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
    return LerNFe(f);
}

} // namespace fiscal
