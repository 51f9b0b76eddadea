/* The norms the demo company's accountant linked to its NIIF accounts: cash and
   banks, receivables, merchandise, property and equipment, and sales. The petty
   cash (110510) and the taxes payable have none linked yet. */
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(1, 1, 'NIC 7 Efectivo y equivalentes al efectivo', 'Efectivo: la caja y los depósitos bancarios a la vista.
Equivalentes al efectivo: inversiones a corto plazo de gran liquidez, fácilmente
convertibles en importes determinados de efectivo y sujetas a un riesgo poco
significativo de cambios en su valor.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(1, 2, 'NIC 7 Sobregiros bancarios', 'Los sobregiros exigibles en cualquier momento que forman parte de la gestión
del efectivo de la entidad se incluyen como componente del efectivo y sus
equivalentes.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(2, 1, 'NIIF 9 Medición de cuentas por cobrar', 'Las cuentas comerciales por cobrar sin un componente financiero significativo
se miden inicialmente a su precio de la transacción y después al costo amortizado.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(2, 2, 'NIIF 9 Deterioro: pérdidas crediticias esperadas', 'La corrección de valor por pérdidas de las cuentas comerciales por cobrar se
mide por un importe igual a las pérdidas crediticias esperadas durante toda la
vida del activo.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(3, 1, 'NIC 2 Medición de los inventarios', 'Los inventarios se miden al menor entre el costo y el valor neto realizable.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(3, 2, 'NIC 2 Costo de los inventarios', 'El costo comprende el precio de compra, los aranceles e impuestos no
recuperables, el transporte y demás costos atribuibles a la adquisición,
menos los descuentos comerciales y las rebajas.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(3, 3, 'NIC 2 Valor neto realizable', 'Precio estimado de venta en el curso normal de la operación menos los costos
estimados para terminar su producción y los necesarios para llevar a cabo la venta.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(4, 1, 'NIC 16 Reconocimiento de propiedades, planta y equipo', 'Un elemento se reconoce como activo cuando es probable que la entidad obtenga
beneficios económicos futuros de él y su costo puede medirse con fiabilidad.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(4, 2, 'NIC 16 Depreciación', 'El importe depreciable se distribuye de forma sistemática a lo largo de la vida
útil del activo; el método refleja el patrón de consumo de sus beneficios.');
INSERT INTO NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO) VALUES
(5, 1, 'NIIF 15 Reconocimiento de ingresos', 'Se reconoce el ingreso cuando (o a medida que) la entidad satisface una
obligación de desempeño mediante la transferencia al cliente de los bienes o
servicios comprometidos.');

/* Cash and banks. */
INSERT INTO CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM)
SELECT N.CUEN_COD, D.NNIF_ID, D.NNID_ITEM FROM CUENTAS_NIIF N, NORMAS_NIIF_DETALLE D
 WHERE (N.CUEN_COD IN ('11', '1105') OR N.CUEN_COD STARTING WITH '110505'
        OR N.CUEN_COD STARTING WITH '1110')
   AND D.NNIF_ID = 1;

/* Receivables from customers. */
INSERT INTO CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM)
SELECT N.CUEN_COD, D.NNIF_ID, D.NNID_ITEM FROM CUENTAS_NIIF N, NORMAS_NIIF_DETALLE D
 WHERE N.CUEN_COD STARTING WITH '1305' AND D.NNIF_ID = 2;

/* Merchandise. */
INSERT INTO CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM)
SELECT N.CUEN_COD, D.NNIF_ID, D.NNID_ITEM FROM CUENTAS_NIIF N, NORMAS_NIIF_DETALLE D
 WHERE N.CUEN_COD STARTING WITH '1435' AND D.NNIF_ID = 3;

/* Buildings and office equipment. */
INSERT INTO CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM)
SELECT N.CUEN_COD, D.NNIF_ID, D.NNID_ITEM FROM CUENTAS_NIIF N, NORMAS_NIIF_DETALLE D
 WHERE (N.CUEN_COD STARTING WITH '1516' OR N.CUEN_COD STARTING WITH '1524')
   AND D.NNIF_ID = 4;

/* Sales of the trade. */
INSERT INTO CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM)
SELECT N.CUEN_COD, D.NNIF_ID, D.NNID_ITEM FROM CUENTAS_NIIF N, NORMAS_NIIF_DETALLE D
 WHERE N.CUEN_COD STARTING WITH '4135' AND D.NNIF_ID = 5;
