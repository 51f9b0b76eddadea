#!/usr/bin/env python3
"""Writes the reference rows every company needs for its third parties (DIAN
identification types, DANE departments and municipalities, DIAN countries) as SQL
for crearbd.

    scripts/generar_terceros_ref.py DATOS [schema/company/071_referencia.sql]

DATOS is the folder holding tipos_documento_dian/tipos_documento.csv,
divipola_municipios/municipios.csv, divipola_municipios/departamentos.csv and
paises_dian/paises.csv. Codes are checked (length, digits, no repeats) and every
text must fit its column, or nothing is written.
"""

import csv
import sys
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
SALIDA = RAIZ / "schema/company/071_referencia.sql"

LARGO_TIPO = 30  # TIPO_ID.TIID_NOM
LARGO_NOMBRE = 60  # DEPA_NOM, CIUD_NOM, PAIS_NOM
LARGO_CIUDAD_TERCERO = 40  # TERCEROS.TERC_CIU takes a copy of CIUD_NOM

# Third parties carry a one-letter type; 'J' (the NIT) marks a company, whose name
# is typed whole. The DIAN code goes to TIID_CODIGO. Names longer than the column
# get the short form given here.
TIPOS = {
    "11": ("R", None),
    "12": ("T", None),
    "13": ("C", None),
    "21": ("X", None),
    "22": ("E", None),
    "31": ("J", "NIT"),
    "41": ("P", None),
    "42": ("D", "Documento extranjero"),
    "43": ("S", "Sin identificación exterior"),
    "47": ("V", "Permiso especial permanencia"),
    "48": ("M", "Permiso protección temporal"),
    "50": ("N", None),
    "91": ("U", None),
}

# Joining words written in lower case inside a municipality's name ("Cartagena de
# Indias"); the source capitalises every word.
MINUSCULAS = {"De", "Del", "Y"}
# Names the source writes in a form of its own.
NOMBRES_CIUDAD = {"11001": "Bogotá, D.C."}


def literal(texto):
    if texto is None or texto == "":
        return "NULL"
    return "'" + texto.replace("'", "''") + "'"


def leer(ruta):
    with ruta.open(encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def exigir(condicion, mensaje):
    if not condicion:
        raise SystemExit(mensaje)


def cabe(texto, largo, que):
    exigir(0 < len(texto) <= largo, f"{que}: '{texto}' no cabe en {largo} caracteres")
    return texto


def tipos(datos):
    filas = []
    vistos = set()
    for r in leer(datos / "tipos_documento_dian/tipos_documento.csv"):
        codigo = r["code"].strip()
        exigir(codigo in TIPOS, f"tipo de documento sin letra asignada: {codigo}")
        letra, corto = TIPOS[codigo]
        exigir(letra not in vistos, f"letra repetida: {letra}")
        vistos.add(letra)
        nombre = corto or r["name_exogena_ag2025"].strip() or r["name_factura_electronica"].strip()
        filas.append((letra, cabe(nombre, LARGO_TIPO, "tipo " + codigo), int(codigo)))
    exigir(len(filas) == len(TIPOS), "faltan tipos de documento en el archivo")
    return filas


def departamentos(datos):
    filas = {}
    for r in leer(datos / "divipola_municipios/departamentos.csv"):
        codigo = r["dept_code"].strip()
        exigir(len(codigo) == 2 and codigo.isdigit(), f"departamento no válido: {codigo}")
        exigir(codigo not in filas, f"departamento repetido: {codigo}")
        filas[codigo] = cabe(r["name"].strip(), LARGO_NOMBRE, "departamento " + codigo)
    return filas


def nombre_ciudad(codigo, nombre):
    if codigo in NOMBRES_CIUDAD:
        return NOMBRES_CIUDAD[codigo]
    palabras = nombre.split()
    return " ".join(
        [palabras[0]] + [p.lower() if p in MINUSCULAS else p for p in palabras[1:]]
    )


def ciudades(datos, deptos):
    filas = []
    vistos = set()
    for r in leer(datos / "divipola_municipios/municipios.csv"):
        codigo = r["dane_code"].strip()
        depto = r["dept_code"].strip()
        exigir(len(codigo) == 5 and codigo.isdigit(), f"municipio no válido: {codigo}")
        exigir(codigo[:2] == depto and depto in deptos, f"departamento no válido en {codigo}")
        exigir(codigo not in vistos, f"municipio repetido: {codigo}")
        vistos.add(codigo)
        nombre = nombre_ciudad(codigo, r["name"].strip())
        filas.append((codigo, cabe(nombre, LARGO_CIUDAD_TERCERO, "municipio " + codigo), depto))
    return sorted(filas)


def paises(datos):
    filas = []
    vistos = set()
    for r in leer(datos / "paises_dian/paises.csv"):
        codigo = r["dian_code"].strip()
        exigir(len(codigo) == 3 and codigo.isdigit(), f"país no válido: {codigo}")
        exigir(codigo not in vistos, f"país repetido: {codigo}")
        vistos.add(codigo)
        # The readable name when there is one; DIAN's own (upper case, often cut at
        # 20 characters) otherwise.
        nombre = r["name_es"].strip() or r["name_dian"].strip().title()
        iso = r["iso_alpha2"].strip()
        exigir(iso == "" or (len(iso) == 2 and iso.isalpha()), f"código ISO no válido: {iso}")
        filas.append((codigo, cabe(nombre, LARGO_NOMBRE, "país " + codigo), iso))
    return sorted(filas)


def escribir(salida, t, d, c, p):
    with salida.open("w", encoding="utf-8", newline="\n") as f:
        f.write(
            "/* Reference rows of third parties that every company starts with: DIAN\n"
            f"   identification types ({len(t)}), DANE DIVIPOLA departments ({len(d)}) and\n"
            f"   municipalities ({len(c)}), DIAN country codes ({len(p)}). Generated by\n"
            "   scripts/generar_terceros_ref.py from the public DANE and DIAN lists; edit\n"
            "   the generator, not this file. */\n"
        )
        f.write("\n/* Identification types: letter, name, DIAN code. */\n")
        for letra, nombre, codigo in t:
            f.write(
                "INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES "
                f"({literal(letra)}, {literal(nombre)}, {codigo});\n"
            )
        f.write("\n/* Departments. */\n")
        for codigo, nombre in sorted(d.items()):
            f.write(
                "INSERT INTO DEPARTAMENTOS (DEPA_COD, DEPA_NOM) VALUES "
                f"({literal(codigo)}, {literal(nombre)});\n"
            )
        f.write("\n/* Municipalities, every one active. */\n")
        for codigo, nombre, depto in c:
            f.write(
                "INSERT INTO CIUDADES (CIUD_COD, CIUD_NOM, CIUD_ACTIVA, DEPA_COD) VALUES "
                f"({literal(codigo)}, {literal(nombre)}, 'S', {literal(depto)});\n"
            )
        f.write("\n/* Countries. */\n")
        for codigo, nombre, iso in p:
            f.write(
                "INSERT INTO PAISES (PAIS_ID, PAIS_NOM, PAIS_ISO) VALUES "
                f"({literal(codigo)}, {literal(nombre)}, {literal(iso)});\n"
            )


def main(argv):
    if len(argv) not in (2, 3):
        raise SystemExit(__doc__)
    datos = Path(argv[1])
    salida = Path(argv[2]) if len(argv) == 3 else SALIDA
    t = tipos(datos)
    d = departamentos(datos)
    c = ciudades(datos, d)
    p = paises(datos)
    escribir(salida, t, d, c, p)
    print(f"{len(t)} tipos, {len(d)} departamentos, {len(c)} ciudades y {len(p)} países en {salida}")


if __name__ == "__main__":
    main(sys.argv)
