// Conexión, transacciones, parámetros ligados y apertura de los dos motores.

#include "apoyo/base_prueba.h"
#include "apoyo/solo_lectura.h"
#include "apoyo/filas.h"
#include "store/almacen.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <vector>

using namespace orv;
using namespace orv::prueba;

namespace {

class AlmacenBasico : public PorMotor {
protected:
    void SetUp() override {
        PorMotor::SetUp();
        if (IsSkipped()) return;
        almacen().ejecuta("CREATE TABLE t (id INTEGER PRIMARY KEY, x INTEGER, nombre TEXT)");
    }
    void pon(int id, int x) { almacen().ejecuta("INSERT INTO t (id, x) VALUES (?, ?)", {id, x}); }
    QStringList todas() { return Filas(almacen(), "SELECT id, x FROM t ORDER BY id"); }
};
ORV_AMBOS_MOTORES(AlmacenBasico);

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_P(AlmacenBasico, SinConfirmarSeDeshaceYLaAnidadaDeshaceSoloSuParte) {
    {
        Transaccion t(almacen());
        pon(1, 10);
    }
    EXPECT_TRUE(todas().empty());
    EXPECT_EQ(almacen().profundidadTransaccion(), 0);
    {
        Transaccion exterior(almacen());
        pon(1, 10);
        {
            Transaccion interior(almacen());
            pon(2, 20);
        }
        {
            Transaccion interior(almacen());
            pon(3, 30);
            interior.confirmar();
        }
        exterior.confirmar();
    }
    EXPECT_EQ(todas(), QStringList({"1|10", "3|30"}));
}

TEST_P(AlmacenBasico, UnaFallaAMitadDeshaceTodoYLaConexionSigueSana) {
    try {
        Transaccion t(almacen());
        pon(1, 10);
        pon(2, 20);
        pon(1, 30); // clave repetida
        t.confirmar();
        FAIL() << "la clave repetida debía fallar";
    } catch (const ErrorAlmacen& e) {
        EXPECT_FALSE(e.descripcion().isEmpty());
    }
    EXPECT_TRUE(todas().empty());
    pon(3, 30);
    EXPECT_EQ(todas(), QStringList({"3|30"}));
}

TEST_P(AlmacenBasico, LosValoresViajanLigadosYVuelvenTalCual) {
    const QStringList textos = {"O'Brien ' OR '1'='1", "1,50", QString(10000, u'x'), "Ñandú — 東京 — Ελλάδα",
                                "?", "; DROP TABLE t; --", "100%_"};
    for (int i = 0; i < textos.size(); ++i) almacen().ejecuta("INSERT INTO t (id, nombre) VALUES (?, ?)", {i, textos[i]});
    for (int i = 0; i < textos.size(); ++i) {
        EXPECT_EQ(almacen().valor("SELECT nombre FROM t WHERE id = ?", {i}).toString(), textos[i]) << i;
        EXPECT_EQ(almacen().valor("SELECT count(*) FROM t WHERE nombre = ?", {textos[i]}).toInt(), 1) << i;
    }
}

// Dos terminales suman a la vez sobre el mismo contador: ninguna suma se pierde y ningún número se repite.
TEST_P(AlmacenBasico, ContadorAtomicoEntreDosTerminales) {
    pon(1, 0);
    constexpr int kPorTerminal = 60;
    std::vector<std::vector<int>> numeros(2);
    const auto terminal = [&](int n) {
        return [&, n](Almacen& a) {
            for (int i = 0; i < kPorTerminal; ++i) {
                Transaccion t(a);
                numeros[n].push_back(a.valor("UPDATE t SET x = x + 1 WHERE id = 1 RETURNING x").toInt());
                t.confirmar();
            }
        };
    };
    ASSERT_EQ(enTerminales({terminal(0), terminal(1)}), QStringList());
    EXPECT_EQ(almacen().valor("SELECT x FROM t WHERE id = 1").toInt(), 2 * kPorTerminal);
    std::set<int> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    EXPECT_EQ(static_cast<int>(todos.size()), 2 * kPorTerminal);
}

TEST(AlmacenSQLite, DanadoAjenoOSinEscrituraSeRechazaSinTocarElArchivo) {
    QTemporaryDir dir;
    const QString danado = dir.filePath("danado.db");
    const QString basura = dir.filePath("basura.db");
    CreaAlmacenDanado(danado);
    QFile b(basura);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly) && b.write(QByteArray(8192, '\x5a')) == 8192);
    b.close();
    for (const QString& ruta : {danado, basura}) {
        const QByteArray antes = contenido(ruta);
        EXPECT_THROW(Almacen::abreSQLite(ruta, Apertura::ControlaIntegridad), AlmacenDanado) << qPrintable(ruta);
        EXPECT_EQ(contenido(ruta), antes) << qPrintable(ruta);
        EXPECT_FALSE(QFile::exists(ruta + "-wal") || QFile::exists(ruta + "-shm"));
    }
    EXPECT_THROW(Almacen::abreSQLite(basura), ErrorAlmacen);
    EXPECT_EQ(contenido(basura), QByteArray(8192, '\x5a')) << "un archivo ajeno no se toca";
    EXPECT_THROW(Almacen::abreSQLite(dir.filePath("no/existe/BASE.db")), ErrorAlmacen);

    // Uno sano abre, y confirma escribiendo en el disco (2 = FULL); sin permiso de escritura se rechaza.
    const QString sano = dir.filePath("sano.db");
    Almacen::abreSQLite(sano)->ejecuta("CREATE TABLE t (x TEXT)");
    EXPECT_EQ(Almacen::abreSQLite(sano, Apertura::ControlaIntegridad)->valor("PRAGMA synchronous").toInt(), 2);
    SoloLectura bloqueo(sano);
    if (!bloqueo.vale()) GTEST_SKIP() << "este sistema de archivos no permite quitar la escritura";
    EXPECT_THROW(Almacen::abreSQLite(sano), ErrorAlmacen);
}

TEST(AlmacenPostgreSQL, DireccionMalEscritaSinLaClaveYServidorQueNoRespondeSinColgarse) {
    for (const char* uri : {"postgresql://ana:Cl4ve-Secreta@serv idor:70000/orvanta",
                            "postgresql://servidor/orvanta?user=ana&password=Cl4ve-Secreta&x=%zz"}) {
        try {
            Almacen::abrePostgreSQL(QString::fromLatin1(uri));
            ADD_FAILURE() << uri;
        } catch (const ErrorAlmacen& e) {
            EXPECT_TRUE(!e.descripcion().contains("Cl4ve") && e.descripcion().contains("servidor"))
                << qPrintable(e.descripcion());
        }
    }
    try {
        Almacen::abrePostgreSQL("postgresql://nadie@127.0.0.1:1/nada");
        FAIL() << "no hay servidor en el puerto 1";
    } catch (const ErrorAlmacen& e) {
        // El mensaje de arranque muestra descripción y número: ninguno vacío, en una sola línea.
        EXPECT_FALSE(e.descripcion().isEmpty() || e.descripcion().contains(u'\n') || e.numero().isEmpty());
    }
    EXPECT_THROW(Almacen::abrePostgreSQL("http://no-es-postgres/"), ErrorAlmacen);
    // abre() elige el motor por el texto.
    EXPECT_THROW(Almacen::abre("postgres://nadie@127.0.0.1:1/nada"), ErrorAlmacen);
}
